// The game's texts and their translations: every text the code marks has a
// translation in every language file and no file keeps one the code no longer
// marks; the reader takes a good file and refuses each kind of bad one with one
// line; a language's texts replace the Japanese ones only where it has them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PoFile.h"
#include "app/Texts.h"

namespace fs = std::filesystem;

namespace {

// Root of the source tree, supplied by the build as a macro; the scan and the language files are
// both read from below it when the test runs.
const fs::path kSource = GAME_SOURCE_DIR;

// Binary mode keeps the bytes exactly as they lie on disk, so the reader under test sees the real
// line ends and encoding. A file that cannot be opened gives an empty string rather than an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source with its comments blanked out (string literals kept whole).
std::string WithoutComments(const std::string& code) {
    // Works on a copy of the same length: comment characters become spaces and newlines stay, so
    // offsets and line breaks still match the source.
    std::string out = code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote; ++i) {
                // Skips the escaped character, so \" does not end the literal early.
                if (out[i] == '\\') ++i;
            }
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const std::size_t end = out.find("*/", i);
            // A block comment that is never closed is blanked to the end of the file.
            const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
        }
    }
    return out;
}

void AppendUtf8(std::string* out, unsigned value) {
    if (value < 0x80) {
        out->push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (value >> 6)));
        out->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (value >> 12)));
        out->push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

// The C++ string literal that starts at code[at] (a '"'), its escapes undone.
std::string Literal(const std::string& code, std::size_t at, std::size_t* end) {
    std::string text;
    // On return *end is the index of the closing quote, or at least the code's size if the literal
    // is not closed. The scan resumes from there, so the closing quote is not mistaken for an
    // opening one.
    std::size_t i = at + 1;
    for (; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] != '\\') {
            text.push_back(code[i]);
            continue;
        }
        const char escaped = code[++i];
        if (escaped == 'n') text.push_back('\n');
        else if (escaped == 't') text.push_back('\t');
        else if (escaped == 'u') {
            // Here i stands on the 'u', so the four hex digits begin at i + 1. Moving on by 4
            // leaves i on the last digit, and the loop's own step passes it.
            AppendUtf8(&text, static_cast<unsigned>(std::stoul(code.substr(i + 1, 4), nullptr, 16)));
            i += 4;
        } else text.push_back(escaped);
    }
    *end = i;
    return text;
}

// Texts are held with their escapes undone, the form in which a parsed PoTable holds its keys, so
// the two can be compared directly.
struct SourceTexts {
    std::map<std::string, std::string> marked;   // text -> where first marked
    std::vector<std::string> unmarked;           // "file: text" of Japanese literals not marked
};

bool HoldsJapanese(const std::string& text) {
    // Any character from U+3000 on: kana, kanji and the full-width forms all start at E3 or above.
    for (const char c : text) {
        // Looking at single bytes is enough: UTF-8 continuation bytes lie between 80 and BF, so a
        // byte of E3 or more can only be a lead byte. The cast matters where char is signed, since
        // such bytes would be negative there.
        if (static_cast<unsigned char>(c) >= 0xE3) return true;
    }
    return false;
}

// Every string literal of the game's code: those in Tr("...") or TrLater("..."),
// and Japanese ones in neither (picture and sound paths are names, not texts).
SourceTexts ScanSources() {
    SourceTexts found;
    // The asset generator's words, drawn into the pictures of each language, are
    // marked Say("...") or SayLater("...") (tools/assets/Words.h).
    for (const char* folder : {"app", "kit", "screens", "games", "tools/assets"}) {
        const bool pictures = std::string(folder) == "tools/assets";
        // The walk goes into subfolders and throws if a listed folder does not exist, so a renamed
        // folder fails the test instead of quietly shrinking the scan.
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            const std::string code = WithoutComments(ReadAll(path));
            const std::string where = fs::relative(path, kSource).string();
            for (std::size_t i = 0; i < code.size(); ++i) {
                if (code[i] == '\'') {  // a character: '"' is no string
                    for (++i; i < code.size() && code[i] != '\''; ++i) {
                        if (code[i] == '\\') ++i;
                    }
                    continue;
                }
                if (code[i] != '"') continue;
                std::size_t end = i;
                const std::string text = Literal(code, i, &end);
                // A text counts as marked only when the call's name and parenthesis stand directly
                // before its quote, with no space or line break between. The index checks keep i -
                // 4 and the like from wrapping below zero near the start of a file. Tr( does not
                // match the end of TrLater(, which is why both are tried.
                const bool marked = pictures ? (i >= 4 && code.compare(i - 4, 4, "Say(") == 0) ||
                                                   (i >= 9 && code.compare(i - 9, 9, "SayLater(") == 0)
                                             : (i >= 3 && code.compare(i - 3, 3, "Tr(") == 0) ||
                                                   (i >= 8 && code.compare(i - 8, 8, "TrLater(") == 0);
                // rfind with position 0 is a "starts with" test. The escapes are already undone,
                // so the prefix holds a single backslash.
                const bool name = text.rfind("picture\\", 0) == 0 || text.rfind("sound\\", 0) == 0;
                // emplace keeps the first place found when the same text is marked more than once.
                if (marked) found.marked.emplace(text, where);
                // The language's own name, and the command line's help (in both languages), are no table's.
                const bool own = where == "app/Texts.cpp" || where == "app/main.cpp";
                // Unmarked Japanese in the asset generator's folder is not reported; from there
                // only the marked words are collected.
                if (!marked && HoldsJapanese(text) && !name && !own && !pictures) found.unmarked.push_back(where + ": " + text);
                i = end;
            }
        }
    }
    return found;
}

std::vector<fs::path> LanguageFiles() {
    std::vector<fs::path> files;
    // Looks at the folder itself, not below it, and in no fixed order, so the callers must not
    // depend on which language comes first.
    for (const auto& entry : fs::directory_iterator(kSource / "language")) {
        if (entry.path().extension() == ".po") files.push_back(entry.path());
    }
    return files;
}

TEST(TextsTable, EveryMarkedTextHasATranslationInEveryLanguageAndNoFileKeepsAnUnusedOne) {
    const SourceTexts source = ScanSources();
    // Guards against a pass that means nothing: with a wrong path or a broken scan, source.marked
    // would be nearly empty and the loop over it would find nothing to complain of.
    ASSERT_GT(source.marked.size(), 50u) << "the scan found too few texts to be reading the code";
    EXPECT_TRUE(source.marked.count("くりあ"));
    EXPECT_TRUE(source.marked.count("スペースキー:次へ"));
    for (const std::string& text : source.unmarked) ADD_FAILURE() << "a text drawn untranslated: " << text;

    const std::vector<fs::path> files = LanguageFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        PoTable table;
        std::string why;
        // A file that does not parse ends the test here, since comparing its table would report
        // every text as missing.
        ASSERT_TRUE(ParsePo(ReadAll(file), &table, &why)) << why;
        EXPECT_FALSE(table.languageName.empty()) << "no X-Language-Name in the header";
        // The comparison runs both ways: this loop finds texts without a translation, the next
        // finds translations whose text has left the code or been reworded.
        for (const auto& [text, where] : source.marked) {
            EXPECT_TRUE(table.texts.count(text)) << "no translation of \"" << text << "\" (" << where << ")";
        }
        for (const auto& [text, translation] : table.texts) {
            EXPECT_TRUE(source.marked.count(text)) << "\"" << text << "\" is marked nowhere in the code";
        }
    }
}

TEST(TextsTable, TheReaderTakesAWholeFile) {
    const std::string good =
        "# a comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: en\\n\"\n"
        "\"X-Language-Name: English\\n\"\n"
        "\n"
        "#, c-format\n"
        "msgid \"%d％\"\n"
        "msgstr \"%d%%\"\n"
        "\n"
        "msgid \"くりあ\"\n"
        "msgstr \"CLE\"\n"
        "\"AR \\\"!\\\"\\n\\tx\\\\\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"あうと\"\n"
        "msgstr \"OUT?\"\n"
        "msgid \"いちじていし\"\n"
        "msgstr \"\"\n"
        "#~ msgid \"old\"\n"
        "#~ msgstr \"text\"\n";
    PoTable table;
    std::string why;
    ASSERT_TRUE(ParsePo(good, &table, &why)) << why;
    EXPECT_EQ(table.languageName, "English");
    EXPECT_EQ(table.texts.at("%d％"), "%d%%");
    // The msgstr is spread over two quoted lines, which are joined with nothing between them:
    // "CLE" and "AR ..." become "CLEAR ...". The escapes for quote, newline, tab and backslash are
    // undone on the way.
    EXPECT_EQ(table.texts.at("くりあ"), "CLEAR \"!\"\n\tx\\");
    EXPECT_FALSE(table.texts.count("あうと")) << "a fuzzy entry is no translation";
    EXPECT_FALSE(table.texts.count("いちじていし")) << "an empty msgstr is no translation";
    // The header with its empty msgid and the entry struck out with #~ are not counted either,
    // which leaves two texts.
    EXPECT_EQ(table.texts.size(), 2u);
}

TEST(TextsTable, TheReaderRefusesEachKindOfBadFileWithOneLine) {
    struct Case {
        std::string text;
        std::string why;  // a part of the one line
    };
    // Exactly at the limit: the bad case below adds one 'b' to go one byte over, and the check
    // after the loop uses it as it is.
    const std::string longText(kLongestPoText, 'a');
    std::string manyEntries;
    // The <= makes one entry more than allowed; mostEntries below stops exactly at the limit. The
    // numbered msgids keep the duplicate check from refusing either.
    for (std::size_t i = 0; i <= kMostPoEntries; ++i)
        manyEntries += "msgid \"t" + std::to_string(i) + "\"\nmsgstr \"x\"\n";
    std::string mostEntries;
    for (std::size_t i = 0; i < kMostPoEntries; ++i)
        mostEntries += "msgid \"t" + std::to_string(i) + "\"\nmsgstr \"x\"\n";
    // Each case should break one rule only, and its expected words name that rule, so a refusal
    // for some other reason fails the test. Where a line number is expected, it counts from 1.
    const Case cases[] = {
        {std::string(kLongestPoFile + 1, '#'), "larger than 512 KiB"},
        {"msgid \"a\"\nmsgstr \"\xC3\x28\"\n", "not UTF-8"},
        {"msgid \"a\"\nmsgstr \"\xED\xA0\x80\"\n", "not UTF-8"},           // a surrogate
        {"msgid \"a\"\nmsgstr \"\xE3\x81\"", "not UTF-8"},                  // cut inside a character
        {"msgid \"a\"\n", "has no msgstr"},
        {"msgstr \"a\"\n", "line 1: msgstr follows no msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "line 3: msgstr follows no msgid"},
        {"\"a\"\n", "line 1: a string follows no msgid"},
        {"msgid \"a\"\nmsgstr \"b\nmsgid", "line 2: a string is not one"},
        {"msgid \"a\"\nmsgstr \"b\"c\"\n", "line 2: a string holds a bare"},
        {"msgid \"a\"\nmsgstr \"b\\q\"\n", "line 2: a string holds an escape other than"},
        {"msgid \"a\"\nmsgstr \"b\\\"\n", "line 2: a string ends in a lone"},
        {"msgid \"a\"\nmsgstr \"b\tc\"\n", "line 2: a string holds a control character"},
        {"msgid \"a\"\nmsgstr \"" + longText + "b\"\n", "line 2: a text is longer than 1000 bytes"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", "\"a\" comes twice"},
        {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n", "line 1: msgctxt is not used"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "line 2: msgid_plural is not used"},
        {"msgid \"a\"\nmsgstr \"b\"\nhello\n", "line 3: \"hello\" is not a line"},
        {"msgid \"%d％\"\nmsgstr \"%s%%\"\n", "other % conversions"},
        {"msgid \"%d％\"\nmsgstr \"%d%n\"\n", "other % conversions"},
        {"msgid \"a\"\nmsgstr \"100%\"\n", "other % conversions"},
        {manyEntries, "more than 2000 texts"},
    };
    for (const Case& c : cases) {
        // Some cases are hundreds of kilobytes long, so the trace shows just their beginning.
        SCOPED_TRACE(c.text.substr(0, 60));
        PoTable table;
        // A marker value: a refusal must leave the caller's table as it was, not half filled.
        table.languageName = "before";
        std::string why;
        EXPECT_FALSE(ParsePo(c.text, &table, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_EQ(table.languageName, "before") << "a refused file changed the table";
    }
    // Each limit itself is still within it.
    PoTable table;
    // One table serves all three calls, so the third reads its "a" while the second's may still be
    // there. A repeated msgid is an error within one file, not across reads.
    std::string why;
    EXPECT_TRUE(ParsePo(mostEntries, &table, &why)) << why;
    EXPECT_TRUE(ParsePo("msgid \"a\"\nmsgstr \"" + longText + "\"\n", &table, &why)) << why;
    std::string longest = "msgid \"a\"\nmsgstr \"b\"\n";
    // Fills up to the exact size limit. The text so far ends in a newline, so the added #
    // characters form one long comment line.
    longest += std::string(kLongestPoFile - longest.size(), '#');
    EXPECT_TRUE(ParsePo(longest, &table, &why)) << why;
}

TEST(TextsTable, FormatConversionsAreReadAsPrintfReadsThem) {
    // The full-width ％ is an ordinary character, not a conversion. That is why "%d％" may be
    // translated as "%d%%": both come out as "d".
    EXPECT_EQ(FormatConversions("%d％"), "d");
    // Flags, width and precision are dropped and %% gives nothing, but a * is kept because it
    // takes an argument of its own.
    EXPECT_EQ(FormatConversions("%d%% of %-5.2f and %*s"), "df*s");
    EXPECT_EQ(FormatConversions("%ld %zu"), "ldzu");
    EXPECT_EQ(FormatConversions("no format"), "");
    // A %n or a % with nothing after it gives "?", which the reader cases above expect to be
    // refused in a translation.
    EXPECT_EQ(FormatConversions("%n"), "?");
    EXPECT_EQ(FormatConversions("50%"), "?");
}

class ScratchLanguages : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("texts-test-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        // The language folder is state shared by the whole process, so it is put back before the
        // scratch folder is deleted; later tests would otherwise look in a folder that is gone.
        SetLanguageFolder("language");
        fs::remove_all(folder);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
};

TEST_F(ScratchLanguages, ALanguageReplacesOnlyTheTextsItHasAndABadFileIsLeftOut) {
    Write("en.po", "msgid \"\"\nmsgstr \"X-Language-Name: English\\n\"\nmsgid \"くりあ\"\nmsgstr \"CLEAR!\"\n");
    Write("fr.po", "msgid \"くりあ\"\n");   // refused: said once, left out
    Write("xx-y.po", "msgid \"くりあ\"\nmsgstr \"?\"\n");  // not a language's name
    Write("de.txt", "msgid \"くりあ\"\nmsgstr \"?\"\n");
    SetLanguageFolder(folder.string());
    // Capturing starts after SetLanguageFolder, so the complaint about fr.po is expected while
    // AvailableLanguages runs.
    testing::internal::CaptureStderr();
    // "ja" comes first and needs no file, because the Japanese texts are those in the code.
    EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"ja", "en"}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("fr.po: at its end: msgid \"くりあ\" has no msgstr; that language is left out"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("xx-y"), std::string::npos) << said;

    const char* clear = "くりあ";
    // The same pointer is passed to Tr again after each switch: the language is looked up at the
    // call, so a result kept from before a switch would be out of date.
    EXPECT_STREQ(Tr(clear), "くりあ");
    EXPECT_EQ(CurrentLanguage(), "ja");
    // Choosing a language that was left out reports false and keeps the current one.
    EXPECT_FALSE(UseLanguage("fr"));
    EXPECT_EQ(CurrentLanguage(), "ja");
    EXPECT_TRUE(UseLanguage("en"));
    EXPECT_STREQ(Tr(clear), "CLEAR!");
    EXPECT_STREQ(Tr("あうと"), "あうと") << "a text the file lacks stays Japanese";
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("ja"), "日本語");
    // With "ja" and "en" available, the one after "en" wraps round to "ja".
    EXPECT_EQ(NextLanguage(), "ja");
    EXPECT_TRUE(UseLanguage(NextLanguage()));
    EXPECT_STREQ(Tr(clear), "くりあ");
}

TEST_F(ScratchLanguages, TheSystemsFirstLanguageTheGameHasIsPicked) {
    Write("en.po", "msgid \"くりあ\"\nmsgstr \"CLEAR!\"\n");
    Write("pt_BR.po", "msgid \"くりあ\"\nmsgstr \"LIMPO!\"\n");
    SetLanguageFolder(folder.string());
    struct Case {
        std::vector<std::string> preferred;
        std::string picked;
    };
    // Preferences are tried in order, with - and _ treated alike. A region may fall back to its
    // plain language, so en_US.UTF-8 finds en, but not to another region: pt_PT does not take
    // pt_BR and ends at en. Languages the game lacks lead to English, while C, POSIX or an empty
    // list lead to Japanese.
    const Case cases[] = {
        {{"en_US.UTF-8"}, "en"},      {{"ja_JP"}, "ja"},         {{"fr", "ja", "en"}, "ja"},
        {{"de-DE", "en-GB"}, "en"},   {{"pt-BR"}, "pt_BR"},      {{"pt_PT"}, "en"},
        {{"fr"}, "en"},               {{"C"}, "ja"},             {{}, "ja"},
        {{"C", "POSIX"}, "ja"},       {{"ja", "en"}, "ja"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickLanguage(c.preferred), c.picked) << ::testing::PrintToString(c.preferred);
    }
}

}  // namespace
