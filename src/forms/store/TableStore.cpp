// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableStore.h"
#include "records/StoreFormat.h"
#include "records/UndoHistory.h"
#include "table/MainForm.h"
#include "platform/Controls.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "table/OptionsDialogLink.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace store {

TTableStore::TTableStore(TMainForm &form, std::string fileName)
    : FForm(form), FTable(form), FWriter(std::move(fileName)) {
    FSections.push_back(&FTable);
}

void TTableStore::AddSection(ISection &section) {
    const std::string name = section.SectionName();
    bool taken = false;
    for (const ISection *other : FSections)
        taken = taken || other->SectionName() == name;
    if (!IsSectionName(name) || taken)
        throw Exception("The kept game has no room for a section named \"" + name + "\".");
    FSections.push_back(&section);
}

const char *TTableStore::Say(TText text) const {
    return ::Say(text, FForm.FLang);
}

void TTableStore::RemoveSection(const ISection &section) {
    for (size_t i = 1; i < FSections.size(); ++i) {
        if (FSections[i] != &section) continue;
        FSections.erase(FSections.begin() + static_cast<std::ptrdiff_t>(i));
        auto drop = [i](auto &list) {
            if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        };
        drop(FLastSections);
        drop(FCurrentSections);
        drop(FLastHeld);
        drop(FLastSizes);
        drop(FEdits);
        drop(FByEdits);
        // Its bytes stay in the whole state on the disk until that is written again without them.
        FWholeNext = true;
        return;
    }
}

void TTableStore::SaveSections(std::vector<std::string> &bytes) const {
    bytes.resize(FSections.size());
    for (size_t i = 0; i < FSections.size(); ++i) {
        bytes[i].clear();
        FSections[i]->Save(bytes[i]);
    }
}

std::string TTableStore::Encode(const std::vector<std::string> &bytes) const {
    std::vector<TSection> sections(FSections.size());
    for (size_t i = 0; i < FSections.size(); ++i) {
        sections[i].name = FSections[i]->SectionName();
        sections[i].bytes = bytes[i];
    }
    return EncodeStore(sections);
}

std::string TTableStore::Snapshot() const {
    std::vector<std::string> bytes;
    SaveSections(bytes);
    return Encode(bytes);
}

namespace {

// Applies one change kept after the whole state to the sections it names; false, leaving them as
// they were, when the change does not fit them.
bool ApplyChange(std::vector<TSection> &sections, std::string_view change) {
    std::vector<TSection> next = sections;
    TRecordReader in(change);
    auto named = [&next](std::string_view name) -> TSection & {
        for (TSection &section : next)
            if (section.name == name) return section;
        next.push_back({std::string(name), {}});
        return next.back();
    };
    while (!in.AtEnd()) {
        const std::string_view kind = in.Word();
        const std::string name(in.Word());
        if (!in.Ok() || !IsSectionName(name)) return false;
        if (kind == "whole") {
            std::string bytes;
            if (!in.Text(bytes) || !in.EndOfRecord()) return false;
            named(name).bytes = std::move(bytes);
            continue;
        }
        long long count = 0;
        if (!in.Int(count, 0, 1 << 24) || !in.EndOfRecord()) return false;
        if (kind == "records") {
            TSection &section = named(name);
            std::optional<std::vector<std::string_view>> records = SplitRecords(section.bytes);
            if (!records) return false;
            std::vector<std::string> texts(static_cast<size_t>(count));
            for (long long k = 0; k < count; ++k) {
                long long at = 0;
                std::string &text = texts[static_cast<size_t>(k)];
                if (in.Word() != "rec" || !in.Int(at, 0, static_cast<long long>(records->size()) - 1) ||
                    !in.Text(text) || !in.EndOfRecord())
                    return false;
                (*records)[static_cast<size_t>(at)] = text;
            }
            std::string bytes;
            for (std::string_view record : *records)
                bytes += record;
            section.bytes = std::move(bytes);
            continue;
        }
        if (kind != "pieces") return false;
        TSection &section = named(name);
        const std::string &last = section.bytes;
        std::string bytes;
        for (long long k = 0; k < count; ++k) {
            const std::string_view step = in.Word();
            if (step == "keep") {
                long long from = 0, size = 0;
                const auto most = static_cast<long long>(last.size());
                if (!in.Int(from, 0, most) || !in.Int(size, 1, most - from) || !in.EndOfRecord()) return false;
                bytes.append(last, static_cast<size_t>(from), static_cast<size_t>(size));
            } else if (step == "add") {
                std::string piece;
                if (!in.Text(piece) || !in.EndOfRecord()) return false;
                bytes += piece;
            } else {
                return false;
            }
        }
        section.bytes = std::move(bytes);
    }
    if (!in.Ok()) return false;
    sections = std::move(next);
    return true;
}

} // namespace

TDecoded DecodeKeptState(std::string_view bytes) {
    const TDecodedKept kept = DecodeKept(bytes);
    TDecoded decoded = kept.store;
    if (decoded.error != TDecodeError::None) return decoded;
    // One change that cannot be applied ends them, as one cut short would.
    for (std::string_view change : kept.changes)
        if (!ApplyChange(decoded.sections, change)) break;
    return decoded;
}

void TTableStore::Start() {
    const std::string &path = FileName();
    const safefile::ReadResult read = safefile::ReadSmallFile(path, kFileLimit);
    std::error_code ec;
    switch (read.status) {
    case safefile::ReadStatus::Missing:
        // No file: the first run, or the user said No last time. A folder of that name would
        // take every write; it goes aside like a damaged file.
        if (fs::is_directory(path, ec)) GiveUp(Say(TText::WhyNotAFile));
        return;
    case safefile::ReadStatus::NotRegular:
        GiveUp(Say(TText::WhyNotAFile));
        return;
    case safefile::ReadStatus::TooLarge:
        GiveUp(Say(TText::WhyTooLarge));
        return;
    case safefile::ReadStatus::Error:
        GiveUp(FileErrorMessage(TText::WhyUnreadable, FForm.FLang, read.error));
        return;
    case safefile::ReadStatus::Ok:
        break;
    }

    TDecoded decoded = DecodeKeptState(read.bytes);
    switch (decoded.error) {
    case TDecodeError::None:
        break;
    case TDecodeError::Empty:
        GiveUp(Say(TText::WhyEmpty));
        return;
    case TDecodeError::Foreign:
        GiveUp(Say(TText::WhyForeign));
        return;
    case TDecodeError::OtherVersion:
        GiveUp(Say(TText::WhyOtherVersion));
        return;
    case TDecodeError::Damaged:
        GiveUp(Say(TText::WhyDamaged));
        return;
    }
    UpgradeSections(decoded.sections);
    const TSection *table = nullptr;
    for (const TSection &section : decoded.sections)
        if (section.name == FTable.SectionName()) table = &section;
    const std::optional<TTableSummary> summary = table ? FTable.Check(table->bytes) : std::nullopt;
    if (!summary) {
        GiveUp(Say(TText::WhyDamaged));
        return;
    }
    // Without a card entered since the last New game there is no shoe to continue; the other
    // units' state (the undo history that can bring back a shoe thrown away) is taken back
    // quietly, and the file is written over by the first change.
    if (summary->cardsSeen == 0) {
        RestoreSections(decoded.sections, 1);
        if (OnRestored) OnRestored();
        return;
    }

    const std::string question =
        ::Say(TText::AskContinue, FForm.FLang,
              {{"cards", std::to_string(summary->cardsSeen)}, {"decks", std::to_string(summary->decks)}});
    // Not answering loses nothing: Esc and closing the box continue the shoe.
    if (!FForm.Host.AskYesNo(question, Say(TText::AskContinueCaption), TAskIcon::Question, TAskKind::Keeps)) {
        // The shoe is not thrown away: it becomes a step that Undo brings back, and is written
        // over only by the fresh table that keeps that step.
        if (OnDiscarded) {
            OnDiscarded(decoded.sections);
            FForm.ShowPrompt(TText::FreshShoeUndo);
        } else {
            fs::remove(path, ec);
        }
        return;
    }
    if (!RestoreSections(decoded.sections)) {
        GiveUp(Say(TText::WhyDamaged));
        return;
    }
    if (OnRestored) OnRestored();
    SaveSections(FLastSections);
    FLastHeld.assign(FLastSections.size(), 1);
    FLastSizes.resize(FLastSections.size());
    for (size_t i = 0; i < FLastSections.size(); ++i)
        FLastSizes[i] = FLastSections[i].size();

    // The options dialog shows the decks the shoe is played with, as it does after an options
    // file is read; the prompt flashes as when it was written.
    if (IOptionsDialog *dialog = FForm.OptionsDialog) dialog->ShowDecks(FForm.FDecks);
    FForm.FlashPrompt();
}

// A file of the versions that kept the window beside the table: the table as this version keeps
// it, and every step of the undo history made again between tables of this version, so that the
// steps taken before the upgrade are taken back as well. A history that cannot be made again is
// left out rather than the shoe.
namespace {

// The undo history's section, as TUndoHistory names it.
constexpr std::string_view kUndoSection = "undo";

} // namespace

void TTableStore::UpgradeSections(std::vector<TSection> &sections) const {
    TSection *table = nullptr, *undo = nullptr;
    for (TSection &section : sections) {
        if (section.name == FTable.SectionName()) table = &section;
        if (section.name == kUndoSection) undo = &section;
    }
    if (!table || !TTableSection::KeptWindow(table->bytes)) return;
    const std::optional<std::string> upgraded = FTable.Upgrade(table->bytes);
    if (!upgraded) return; // a damaged table, told as such
    if (undo) {
        const std::optional<std::string> steps = TUndoHistory::Rewrite(
            undo->bytes, table->name, table->bytes, [this](std::string_view bytes) { return FTable.Upgrade(bytes); });
        undo->bytes = steps ? *steps : std::string();
    }
    table->bytes = *upgraded;
}

// All or nothing: when one section refuses its bytes, every section gets back the state it had.
bool TTableStore::RestoreSections(const std::vector<TSection> &sections, size_t first) {
    std::vector<std::string> fresh(FSections.size());
    for (size_t i = first; i < FSections.size(); ++i)
        FSections[i]->Save(fresh[i]);
    bool ok = true;
    // The table last: the other units may look at the table as it still is, fresh.
    for (size_t n = FSections.size(); n-- > first && ok;) {
        for (const TSection &section : sections)
            if (section.name == FSections[n]->SectionName() && !FSections[n]->Restore(section.bytes))
                ok = false;
    }
    if (!ok)
        for (size_t i = first; i < FSections.size(); ++i)
            FSections[i]->Restore(fresh[i]);
    return ok;
}

// A file that cannot be continued is moved aside under a free name, so that the next write does not
// destroy what the user may want to look at; the table stays fresh.
void TTableStore::GiveUp(const std::string &why) {
    const std::string &path = FileName();
    int error = 0;
    const std::string aside = safefile::KeepAside(path, &error);
    if (aside.empty()) {
        FDisabled = true;
        FForm.Host.ShowMessage(
            FileErrorMessage(TText::StoreDamagedKept, FForm.FLang, error, {{"file", path}, {"why", why}}));
        return;
    }
    FForm.Host.ShowMessage(
        ::Say(TText::StoreDamaged, FForm.FLang, {{"file", path}, {"why", why}, {"aside", aside}}));
}

namespace {

size_t SizeOf(const std::vector<ISection::TEdit> &edits) {
    size_t size = 0;
    for (const ISection::TEdit &edit : edits)
        size += edit.size > 0 ? edit.size : edit.bytes.size();
    return size;
}

// Whether the edits keep the bytes of `size` as they were.
bool KeepsAll(const std::vector<ISection::TEdit> &edits, size_t size) {
    if (size == 0) return SizeOf(edits) == 0;
    return edits.size() == 1 && edits[0].size == size && edits[0].from == 0;
}

} // namespace

void TTableStore::Keep() {
    if (FDisabled || FKeeping) return;
    FKeeping = true;
    const size_t n = FSections.size();
    // Nothing to compare with before the first write, or a start that took nothing back.
    const bool compared = FLastSections.size() == n;
    FCurrentSections.resize(n);
    FEdits.resize(n);
    FByEdits.assign(n, 0);
    std::vector<char> changed(n, 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        FCurrentSections[i].clear();
        if (compared && FSections[i]->Edits(FEdits[i])) {
            FByEdits[i] = 1;
            changed[i] = !KeepsAll(FEdits[i], FLastSizes[i]);
            // The section knows its bytes as last written from now on.
            if (FLastHeld[i]) {
                FLastHeld[i] = 0;
                std::string().swap(FLastSections[i]);
            }
        } else {
            FSections[i]->Save(FCurrentSections[i]);
            changed[i] = !compared || !FLastHeld[i] || FCurrentSections[i] != FLastSections[i];
            // Taken back at start and not changed since: a section that tells its edits goes on
            // from these bytes.
            if (!changed[i]) FSections[i]->Taken();
        }
        any = any || changed[i];
    }
    if (any || FWriteAgain) Write(changed);
    ReportOutcome();
    FKeeping = false;
}

void TTableStore::Write(const std::vector<char> &changed) {
    const size_t n = FSections.size();
    if (!AppendChange(changed)) {
        std::vector<TSection> sections(n);
        for (size_t i = 0; i < n; ++i) {
            sections[i].name = FSections[i]->SectionName();
            if (FByEdits[i])
                FSections[i]->Save(sections[i].bytes);
            else
                sections[i].bytes.swap(FCurrentSections[i]);
        }
        std::string bytes = EncodeStore(sections, &FSum);
        for (size_t i = 0; i < n; ++i)
            if (!FByEdits[i]) sections[i].bytes.swap(FCurrentSections[i]);
        FStoreBytes = bytes.size();
        FChangeBytes = 0;
        FWriter.Put(std::move(bytes));
        FWholeNext = false;
        ++FWholeWrites;
    } else {
        ++FChangeWrites;
    }
    FWriteAgain = false;
    FLastSections.resize(n);
    FLastHeld.resize(n);
    FLastSizes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (FByEdits[i]) {
            FLastSizes[i] = SizeOf(FEdits[i]);
        } else {
            FLastSizes[i] = FCurrentSections[i].size();
            FLastSections[i].swap(FCurrentSections[i]);
            FLastHeld[i] = 1;
        }
        FSections[i]->Taken();
    }
}

// A change names each section that changed: whole, or for a section told by its edits, which runs
// of its last bytes it keeps and which new bytes come between them.
bool TTableStore::AppendChange(const std::vector<char> &changed) {
    const size_t n = FSections.size();
    // Nothing written by this run yet to add to, a section gone, a failed write, or changes that
    // add up to the whole state: written whole.
    if (FLastSections.size() != n || FWholeNext || FWriteAgain ||
        FChangeBytes > std::max(FStoreBytes, kLeastChanges))
        return false;
    std::string change;
    for (size_t i = 0; i < n; ++i) {
        if (!changed[i]) continue;
        const std::string name = FSections[i]->SectionName();
        if (!FByEdits[i]) {
            // The records that differ, when the section is records and keeps their number (the
            // table's few changed fields out of its hundreds); else the section whole.
            std::optional<std::vector<std::string_view>> from, to;
            if (FLastHeld[i]) {
                from = SplitRecords(FLastSections[i]);
                to = SplitRecords(FCurrentSections[i]);
            }
            if (from && to && from->size() == to->size()) {
                std::string records;
                long long count = 0;
                for (size_t r = 0; r < to->size(); ++r) {
                    if ((*from)[r] == (*to)[r]) continue;
                    TRecordWriter(records).Word("rec").Int(static_cast<long long>(r)).Text((*to)[r]).End();
                    ++count;
                }
                TRecordWriter(change).Word("records").Word(name).Int(count).End();
                change += records;
            } else {
                TRecordWriter(change).Word("whole").Word(name).Text(FCurrentSections[i]).End();
            }
            continue;
        }
        // Runs that follow each other in the last bytes are kept as one.
        std::string steps;
        long long count = 0;
        size_t runFrom = 0, runSize = 0;
        auto endRun = [&] {
            if (runSize == 0) return;
            TRecordWriter(steps).Word("keep").Int(static_cast<long long>(runFrom)).Int(static_cast<long long>(runSize)).End();
            ++count;
            runSize = 0;
        };
        for (const ISection::TEdit &edit : FEdits[i]) {
            if (edit.size == 0) {
                if (edit.bytes.empty()) continue;
                endRun();
                TRecordWriter(steps).Word("add").Text(edit.bytes).End();
                ++count;
                continue;
            }
            if (runSize > 0 && runFrom + runSize == edit.from) {
                runSize += edit.size;
                continue;
            }
            endRun();
            runFrom = edit.from;
            runSize = edit.size;
        }
        endRun();
        TRecordWriter(change).Word("pieces").Word(name).Int(count).End();
        change += steps;
    }
    std::uint32_t sum = FSum;
    std::string bytes = EncodeChange(change, &sum);
    const size_t size = bytes.size();
    // Refused when the writer has no whole state on the disk to add to (none written yet by this
    // run, or a write failed).
    if (!FWriter.Append(std::move(bytes))) return false;
    FSum = sum;
    FChangeBytes += size;
    return true;
}

void TTableStore::Flush() {
    if (FDisabled || FKeeping) return;
    FKeeping = true;
    FWriter.WaitIdle();
    ReportOutcome();
    FKeeping = false;
}

void TTableStore::ReportOutcome() {
    const std::optional<TStoreWriter::Outcome> outcome = FWriter.TakeOutcome();
    if (!outcome) return;
    if (outcome->error == 0) {
        FFailureShown = false;
        return;
    }
    // Written again, whole, at the next event, changed or not: the disk may have room by then.
    FWriteAgain = true;
    if (FFailureShown) return;
    FFailureShown = true;
    FForm.Host.ShowError(
        FileErrorMessage(TText::StoreWriteFailed, FForm.FLang, outcome->error, {{"file", FileName()}}));
}

} // namespace store
