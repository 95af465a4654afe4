// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableStore.h"
#include "records/StoreFormat.h"
#include "table/MainForm.h"
#include "platform/Controls.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "table/OptionsDialogLink.h"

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
        if (i < FLastSections.size()) FLastSections.erase(FLastSections.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < FCurrentSections.size())
            FCurrentSections.erase(FCurrentSections.begin() + static_cast<std::ptrdiff_t>(i));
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

    const TDecoded decoded = DecodeStore(read.bytes);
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

    // The options dialog shows the decks the shoe is played with, as it does after an options
    // file is read; the prompt flashes as when it was written.
    if (IOptionsDialog *dialog = FForm.OptionsDialog) dialog->ShowDecks(FForm.FDecks);
    FForm.FlashPrompt();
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

void TTableStore::Keep() {
    if (FDisabled || FKeeping) return;
    FKeeping = true;
    SaveSections(FCurrentSections);
    if (FCurrentSections != FLastSections) {
        FLastSections = FCurrentSections;
        FWriter.Put(Encode(FCurrentSections));
    }
    ReportOutcome();
    FKeeping = false;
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
    // Written again at the next event, changed or not: the disk may have room by then.
    FLastSections.clear();
    if (FFailureShown) return;
    FFailureShown = true;
    FForm.Host.ShowError(
        FileErrorMessage(TText::StoreWriteFailed, FForm.FLang, outcome->error, {{"file", FileName()}}));
}

} // namespace store
