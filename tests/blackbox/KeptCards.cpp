// SPDX-License-Identifier: GPL-3.0-or-later
// For the black-box tests: prints how many cards the kept game in a file holds (its whole state
// with the changes after it), or nothing when the file holds no game that can be read.
#include "platform/SafeFile.h"
#include "store/TableStore.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    const safefile::ReadResult read = safefile::ReadSmallFile(argv[1], store::TTableStore::kFileLimit);
    if (read.status != safefile::ReadStatus::Ok) return 1;
    const store::TDecoded kept = store::DecodeKeptState(read.bytes);
    constexpr std::string_view field = "field FCardsSeen ";
    for (const store::TSection &section : kept.sections) {
        if (section.name != "table") continue;
        std::string_view rest = section.bytes;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (line.substr(0, field.size()) == field) {
                std::printf("%.*s\n", static_cast<int>(line.size() - field.size()), line.data() + field.size());
                return 0;
            }
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    return 1;
}
