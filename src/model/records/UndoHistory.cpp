// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoHistory.h"

#include <algorithm>
#include <cctype>

namespace store {

namespace {

// A step never holds more records than a table has; anything above is a damaged file.
constexpr long long kMostRecords = 1 << 20;
constexpr long long kMostSteps = 1 << 20;

} // namespace

std::optional<std::vector<std::string_view>> SplitRecords(std::string_view bytes) {
    std::vector<std::string_view> records;
    std::size_t start = 0, at = 0;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '\n') {
            records.push_back(bytes.substr(start, at + 1 - start));
            start = ++at;
            continue;
        }
        // A text is its length, a colon and its bytes, which may hold anything.
        if (std::isdigit(static_cast<unsigned char>(c)) && (at == start || bytes[at - 1] == ' ')) {
            std::size_t end = at;
            unsigned long long length = 0;
            while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])) && length < (1ULL << 40))
                length = length * 10 + static_cast<unsigned>(bytes[end++] - '0');
            if (end < bytes.size() && bytes[end] == ':') {
                if (length > bytes.size() - end - 1) return std::nullopt;
                at = end + 1 + static_cast<std::size_t>(length);
                continue;
            }
            at = end;
            continue;
        }
        ++at;
    }
    if (start != bytes.size()) return std::nullopt; // the last record has no line end
    return records;
}

// A patch's records: "patch NAME whole TEXT", or "patch NAME records K" and K records
// "rec INDEX TEXT". The name is the section's.
void TUndoHistory::WritePatch(std::string &out, std::string_view name, const TPatch &patch) {
    TRecordWriter record(out);
    record.Word("patch").Word(name);
    if (patch.whole) {
        record.Word("whole").Text(patch.bytes).End();
        return;
    }
    record.Word("records").Int(static_cast<long long>(patch.records.size())).End();
    for (const auto &[index, text] : patch.records)
        TRecordWriter(out).Word("rec").Int(index).Text(text).End();
}

// Past "patch NAME".
std::optional<TUndoHistory::TPatch> TUndoHistory::ReadPatch(TRecordReader &in) {
    TPatch patch;
    const std::string_view kind = in.Word();
    if (kind == "whole") {
        patch.whole = true;
        if (!in.Text(patch.bytes) || !in.EndOfRecord()) return std::nullopt;
        return patch;
    }
    if (kind != "records") return std::nullopt;
    long long records = 0;
    if (!in.Int(records, 0, kMostRecords) || !in.EndOfRecord()) return std::nullopt;
    for (long long r = 0; r < records; ++r) {
        long long at = 0;
        std::string text;
        if (in.Word() != "rec" || !in.Int(at, 0, kMostRecords) || !in.Text(text) || !in.EndOfRecord())
            return std::nullopt;
        patch.records.emplace_back(static_cast<std::uint32_t>(at), std::move(text));
    }
    return patch;
}

std::size_t TUndoHistory::TPatch::Size() const {
    std::size_t size = bytes.size() + 16;
    for (const auto &[index, record] : records)
        size += record.size() + 16;
    return size;
}

std::size_t TUndoHistory::TStep::Size() const {
    std::size_t size = 16;
    for (const std::optional<TPatch> &patch : patches)
        if (patch) size += patch->Size();
    return size;
}

void TUndoHistory::Track(ISection &section, TRole role, std::vector<std::string> quiet) {
    FTracked.push_back({&section, role, std::move(quiet)});
    FLast.clear();
}

void TUndoHistory::Untrack(const ISection &section) {
    for (std::size_t i = 0; i < FTracked.size(); ++i) {
        if (FTracked[i].section != &section) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        FTracked.erase(FTracked.begin() + at);
        if (i < FLast.size()) FLast.erase(FLast.begin() + at);
        for (TSteps *list : {&FUndo, &FRedo})
            for (TStep &step : list->steps)
                if (i < step.patches.size()) step.patches.erase(step.patches.begin() + at);
        Relay();
        Trim();
        Changed();
        return;
    }
}

std::vector<std::string> TUndoHistory::SaveAll() const {
    std::vector<std::string> bytes(FTracked.size());
    for (std::size_t i = 0; i < FTracked.size(); ++i)
        FTracked[i].section->Save(bytes[i]);
    return bytes;
}

bool TUndoHistory::Quiet(std::size_t section, std::string_view record) const {
    for (const std::string &prefix : FTracked[section].quiet)
        if (record.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Whether two states of a section differ only in records that make no step.
bool TUndoHistory::SameSteps(std::size_t section, std::string_view a, std::string_view b) const {
    if (a == b) return true;
    if (FTracked[section].quiet.empty()) return false;
    const auto ra = SplitRecords(a), rb = SplitRecords(b);
    if (!ra || !rb || ra->size() != rb->size()) return false;
    for (std::size_t i = 0; i < ra->size(); ++i)
        if ((*ra)[i] != (*rb)[i] && !(Quiet(section, (*ra)[i]) && Quiet(section, (*rb)[i]))) return false;
    return true;
}

// The patch that turns `to` back into `from`: the records of `from` that differ, when both have
// the same records in the same places (as every state of the table has), else `from` whole.
TUndoHistory::TPatch TUndoHistory::MakePatch(std::string_view from, std::string_view to) {
    TPatch patch;
    const auto rf = SplitRecords(from), rt = SplitRecords(to);
    if (!rf || !rt || rf->size() != rt->size()) {
        patch.whole = true;
        patch.bytes = from;
        return patch;
    }
    for (std::size_t i = 0; i < rf->size(); ++i)
        if ((*rf)[i] != (*rt)[i]) patch.records.emplace_back(static_cast<std::uint32_t>(i), std::string((*rf)[i]));
    return patch;
}

std::optional<std::string> TUndoHistory::Apply(const TPatch &patch, std::string_view to) {
    if (patch.whole) return patch.bytes;
    const auto records = SplitRecords(to);
    if (!records) return std::nullopt;
    std::vector<std::string_view> result = *records;
    for (const auto &[index, record] : patch.records) {
        if (index >= result.size()) return std::nullopt;
        result[index] = record;
    }
    std::string bytes;
    for (std::string_view record : result)
        bytes += record;
    return bytes;
}

void TUndoHistory::Commit() {
    std::vector<std::string> now = SaveAll();
    if (FLast.size() != now.size()) {
        FLast = std::move(now); // the first look: nothing to compare with yet
        return;
    }
    bool step = false;
    for (std::size_t i = 0; i < now.size() && !step; ++i)
        step = FTracked[i].role == TRole::Step && !SameSteps(i, FLast[i], now[i]);
    if (step) {
        TStep taken;
        taken.patches.resize(now.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            if (FLast[i] != now[i]) taken.patches[i] = MakePatch(FLast[i], now[i]);
        Clear(FRedo);
        Push(FUndo, std::move(taken));
        Drop();
        Changed();
    }
    FLast = std::move(now);
}

// Puts every tracked section back as `bytes` gives it, all or nothing; the first tracked (the
// table) last, so that the others may look at it as it still is.
bool TUndoHistory::RestoreAll(const std::vector<std::string> &bytes, const std::vector<std::string> &before) {
    for (std::size_t n = FTracked.size(); n-- > 0;) {
        if (bytes[n] == before[n] || FTracked[n].section->Restore(bytes[n])) continue;
        for (std::size_t i = FTracked.size(); i-- > n + 1;)
            FTracked[i].section->Restore(before[i]);
        return false;
    }
    return true;
}

bool TUndoHistory::Move(TSteps &from, TSteps &to) {
    FFailed = false;
    Commit(); // whatever happened since the last event is a step of its own
    if (from.steps.empty()) return false;
    const std::vector<std::string> now = FLast; // as the Commit above saved them
    std::vector<std::string> then = now;
    TStep back;
    back.patches.resize(now.size());
    const TStep &step = from.steps.back();
    for (std::size_t i = 0; i < now.size() && i < step.patches.size(); ++i) {
        if (!step.patches[i]) continue;
        const std::optional<std::string> bytes = Apply(*step.patches[i], now[i]);
        if (!bytes) {
            FFailed = true;
            return false;
        }
        then[i] = *bytes;
        if (then[i] != now[i]) back.patches[i] = MakePatch(now[i], then[i]);
    }
    if (!RestoreAll(then, now)) {
        FFailed = true;
        return false;
    }
    Pop(from);
    Push(to, std::move(back));
    FLast = SaveAll();
    Drop();
    Changed();
    return true;
}

bool TUndoHistory::Undo() {
    return Move(FUndo, FRedo);
}

bool TUndoHistory::Redo() {
    return Move(FRedo, FUndo);
}

void TUndoHistory::Trim() {
    FBytes = 0;
    for (const TSteps *list : {&FUndo, &FRedo})
        for (const TStep &step : list->steps)
            FBytes += step.Size();
    Drop();
}

// The oldest steps go once the history is over its size.
void TUndoHistory::Drop() {
    while (FBytes > kMostBytes && !FUndo.steps.empty()) {
        FBytes -= FUndo.steps.front().Size();
        FUndo.steps.pop_front();
    }
}

void TUndoHistory::Push(TSteps &list, TStep step) {
    step.saved = Serialize(step, Kind(list));
    step.at = list.end;
    list.end += step.saved.size();
    FBytes += step.Size();
    list.steps.push_back(std::move(step));
}

void TUndoHistory::Pop(TSteps &list) {
    const TStep &last = list.steps.back();
    FBytes -= last.Size();
    list.end = last.at;
    list.low = std::min(list.low, list.end);
    list.steps.pop_back();
}

void TUndoHistory::Clear(TSteps &list) {
    while (!list.steps.empty())
        Pop(list);
}

void TUndoHistory::Relay() {
    for (TSteps *list : {&FUndo, &FRedo}) {
        list->end = 0;
        for (TStep &step : list->steps) {
            step.saved = Serialize(step, Kind(*list));
            step.at = list->end;
            list->end += step.saved.size();
        }
    }
    FTaken = false;
}

void TUndoHistory::KeepDiscarded(const std::vector<TSection> &kept) {
    std::vector<std::string> now = SaveAll();
    for (const TSection &section : kept)
        if (section.name == SectionName() && !Restore(section.bytes)) {
            Clear(FUndo);
            Clear(FRedo);
        }
    TStep step;
    step.patches.resize(now.size());
    bool any = false;
    for (std::size_t i = 0; i < FTracked.size(); ++i)
        for (const TSection &section : kept)
            if (section.name == FTracked[i].section->SectionName() && section.bytes != now[i]) {
                step.patches[i] = MakePatch(section.bytes, now[i]);
                any = true;
            }
    Clear(FRedo);
    if (any) Push(FUndo, std::move(step));
    Drop();
    FTaken = false;
    FLast = std::move(now);
    Changed();
}

std::string TUndoHistory::Serialize(const TStep &step, std::string_view kind) const {
    std::string bytes;
    long long count = 0;
    for (const std::optional<TPatch> &patch : step.patches)
        count += patch.has_value();
    TRecordWriter(bytes).Word("step").Word(kind).Int(count).End();
    for (std::size_t i = 0; i < step.patches.size(); ++i)
        if (step.patches[i]) WritePatch(bytes, FTracked[i].section->SectionName(), *step.patches[i]);
    return bytes;
}

void TUndoHistory::Save(std::string &out) const {
    if (!FSaved) {
        std::string bytes;
        bytes.reserve(FUndo.end - FUndo.Front() + FRedo.end - FRedo.Front());
        for (const TSteps *list : {&FUndo, &FRedo})
            for (const TStep &step : list->steps)
                bytes += step.saved;
        FSaved = std::move(bytes);
    }
    out += *FSaved;
}

bool TUndoHistory::Edits(std::vector<TEdit> &out) const {
    out.clear();
    if (!FTaken) return false;
    std::size_t base = 0; // where the list's bytes began in the bytes taken
    for (const TSteps *list : {&FUndo, &FRedo}) {
        // The steps taken then that are still there: from the oldest not dropped since to the
        // lowest the end has been since.
        const std::size_t from = std::max(list->takenFront, list->Front());
        if (from < list->low) out.push_back({base + from - list->takenFront, list->low - from, {}});
        // The steps put on since, newest first back to there.
        std::size_t added = list->steps.size();
        while (added > 0 && list->steps[added - 1].at >= list->low)
            --added;
        for (std::size_t i = added; i < list->steps.size(); ++i)
            out.push_back({0, 0, list->steps[i].saved});
        base += list->takenEnd - list->takenFront;
    }
    return true;
}

void TUndoHistory::Taken() {
    for (TSteps *list : {&FUndo, &FRedo}) {
        list->takenFront = list->Front();
        list->takenEnd = list->low = list->end;
    }
    FTaken = true;
}

std::optional<TUndoHistory::TStep> TUndoHistory::ReadStep(TRecordReader &in) const {
    long long count = 0;
    if (!in.Int(count, 0, static_cast<long long>(FTracked.size()) + 16) || !in.EndOfRecord()) return std::nullopt;
    TStep step;
    step.patches.resize(FTracked.size());
    for (long long p = 0; p < count; ++p) {
        if (in.Word() != "patch") return std::nullopt;
        const std::string_view name = in.Word();
        std::size_t index = FTracked.size();
        for (std::size_t i = 0; i < FTracked.size(); ++i)
            if (FTracked[i].section->SectionName() == name) index = i;
        std::optional<TPatch> patch = ReadPatch(in);
        if (!patch) return std::nullopt;
        // A section this program does not follow (the file of another build) is read past.
        if (index < FTracked.size()) {
            if (step.patches[index]) return std::nullopt;
            step.patches[index] = std::move(patch);
        }
    }
    return step;
}

bool TUndoHistory::Restore(std::string_view bytes) {
    TRecordReader in(bytes);
    std::vector<TStep> undo, redo;
    while (!in.AtEnd()) {
        if (in.Word() != "step") return false;
        const std::string_view kind = in.Word();
        if (kind != "undo" && kind != "redo") return false;
        std::optional<TStep> step = ReadStep(in);
        if (!step || undo.size() + redo.size() >= kMostSteps) return false;
        // Undo steps all come first.
        if (kind == "undo" && !redo.empty()) return false;
        (kind == "undo" ? undo : redo).push_back(std::move(*step));
    }
    for (TSteps *list : {&FUndo, &FRedo})
        *list = TSteps();
    FBytes = 0;
    for (TStep &step : undo)
        Push(FUndo, std::move(step));
    for (TStep &step : redo)
        Push(FRedo, std::move(step));
    FTaken = false;
    Drop();
    FLast.clear(); // the table comes back with it: the next Commit looks afresh
    FFailed = false;
    Changed();
    return true;
}

std::optional<std::string> TUndoHistory::Rewrite(std::string_view history, std::string_view section,
                                                 std::string_view current, const TConvert &convert) {
    // The steps as they are written: each a kind and its patches by section name.
    struct TWritten {
        std::string kind;
        std::vector<std::pair<std::string, TPatch>> patches;
    };
    std::vector<TWritten> steps;
    TRecordReader in(history);
    while (!in.AtEnd()) {
        TWritten step;
        long long count = 0;
        if (in.Word() != "step") return std::nullopt;
        step.kind = in.Word();
        if (!in.Int(count, 0, kMostRecords) || !in.EndOfRecord()) return std::nullopt;
        for (long long p = 0; p < count; ++p) {
            if (in.Word() != "patch") return std::nullopt;
            std::string name(in.Word());
            std::optional<TPatch> patch = ReadPatch(in);
            if (!patch) return std::nullopt;
            step.patches.emplace_back(std::move(name), std::move(*patch));
        }
        if (!in.Ok()) return std::nullopt;
        steps.push_back(std::move(step));
    }

    // The undo steps come first and are taken from the last; the redo steps lie the other way, the
    // next one last. From the current state, each step's patch of the section gives the state it
    // leads to; that state and the one before, converted, give the step's new patch.
    std::size_t undos = 0;
    while (undos < steps.size() && steps[undos].kind == "undo")
        ++undos;
    auto walk = [&](std::size_t from, std::size_t to) -> bool { // steps [from, to), from the last
        std::string state(current);
        std::optional<std::string> converted = convert(state);
        if (!converted) return false;
        for (std::size_t k = to; k-- > from;) {
            for (auto &[name, patch] : steps[k].patches) {
                if (name != section) continue;
                const std::optional<std::string> next = Apply(patch, state);
                if (!next) return false;
                std::optional<std::string> nextConverted = convert(*next);
                if (!nextConverted) return false;
                patch = MakePatch(*nextConverted, *converted);
                state = *next;
                converted = std::move(nextConverted);
            }
        }
        return true;
    };
    if (!walk(0, undos) || !walk(undos, steps.size())) return std::nullopt;

    std::string out;
    for (const TWritten &step : steps) {
        std::size_t count = 0;
        for (const auto &[name, patch] : step.patches)
            count += name != section || patch.whole || !patch.records.empty();
        TRecordWriter(out).Word("step").Word(step.kind).Int(static_cast<long long>(count)).End();
        for (const auto &[name, patch] : step.patches)
            if (name != section || patch.whole || !patch.records.empty()) WritePatch(out, name, patch); // else no change left
    }
    return out;
}

} // namespace store
