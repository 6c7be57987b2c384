#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace valdo {
namespace {

using S = std::string;

std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// The keys as `reading` takes them, without the ones it has none for.
std::vector<std::string> keysAs(const std::vector<DecodedKey>& decoded,
                                Reading reading = Reading::Key) {
  std::vector<std::string> keys;
  for (const DecodedKey& k : decoded) {
    if (!k.as(reading).empty()) keys.push_back(k.as(reading));
  }
  return keys;
}

// Decodes everything, as when no more bytes are coming, and checks that nothing is left over.
std::vector<std::string> decodeAll(std::string_view bytes, Reading reading = Reading::Key,
                                   const TerminalInput& input = {}) {
  std::size_t used = 0;
  const auto keys = decodeKeys(bytes, true, used, input);
  EXPECT_EQ(used, bytes.size()) << "bytes left over";
  return keysAs(keys, reading);
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class Sequences : public ::testing::TestWithParam<Case> {};

TEST_P(Sequences, DecodeToPcKeys) {
  const Case& c = GetParam();
  EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.what;
}

const std::vector<std::string> kNone;

INSTANTIATE_TEST_SUITE_P(
    Xterm, Sequences,
    ::testing::Values(
        Case{"F1", "\x1bOP", {ext(59)}}, Case{"F2", "\x1bOQ", {ext(60)}},
        Case{"F3", "\x1bOR", {ext(61)}}, Case{"F4", "\x1bOS", {ext(62)}},
        Case{"F5", "\x1b[15~", {ext(63)}}, Case{"F6", "\x1b[17~", {ext(64)}},
        Case{"F7", "\x1b[18~", {ext(65)}}, Case{"F8", "\x1b[19~", {ext(66)}},
        Case{"F9", "\x1b[20~", {ext(67)}}, Case{"F10", "\x1b[21~", {ext(68)}},
        Case{"F11", "\x1b[23~", {ext(133)}}, Case{"F12", "\x1b[24~", {ext(134)}},
        Case{"Ctrl+F1", "\x1b[1;5P", {ext(94)}}, Case{"Shift+F1", "\x1b[1;2P", {ext(84)}},
        Case{"Alt+F1", "\x1b[1;3P", {ext(104)}}, Case{"Ctrl+F5", "\x1b[15;5~", {ext(98)}},
        Case{"Ctrl+F10", "\x1b[21;5~", {ext(103)}},
        Case{"Ctrl+Shift+F1 counts as Ctrl", "\x1b[1;6P", {ext(94)}},
        Case{"old xterm F1", "\x1b[11~", {ext(59)}}, Case{"old xterm F4", "\x1b[14~", {ext(62)}},
        Case{"Up", "\x1b[A", {ext(72)}}, Case{"Down", "\x1b[B", {ext(80)}},
        Case{"Right", "\x1b[C", {ext(77)}}, Case{"Left", "\x1b[D", {ext(75)}},
        Case{"Up, application mode", "\x1bOA", {ext(72)}},
        Case{"Left, application mode", "\x1bOD", {ext(75)}}, Case{"Home", "\x1b[H", {ext(71)}},
        Case{"End", "\x1b[F", {ext(79)}}, Case{"Home, application mode", "\x1bOH", {ext(71)}},
        Case{"End, application mode", "\x1bOF", {ext(79)}}, Case{"Ins", "\x1b[2~", {ext(82)}},
        Case{"Del", "\x1b[3~", {ext(83)}}, Case{"PgUp", "\x1b[5~", {ext(73)}},
        Case{"PgDn", "\x1b[6~", {ext(81)}}, Case{"Ctrl+Up", "\x1b[1;5A", {ext(141)}},
        Case{"Ctrl+Left", "\x1b[1;5D", {ext(115)}}, Case{"Ctrl+Home", "\x1b[1;5H", {ext(119)}},
        Case{"Alt+Down", "\x1b[1;3B", {ext(160)}}, Case{"Shift+Up is Up", "\x1b[1;2A", {ext(72)}},
        Case{"Shift+Tab", "\x1b[Z", {ext(15)}}, Case{"keypad Enter", "\x1bOM", {S("\r")}},
        Case{"keypad 7", "\x1bOw", {S("7")}}));

INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, Sequences,
    ::testing::Values(Case{"F1", "\x1b[[A", {ext(59)}}, Case{"F2", "\x1b[[B", {ext(60)}},
                      Case{"F3", "\x1b[[C", {ext(61)}}, Case{"F4", "\x1b[[D", {ext(62)}},
                      Case{"F5", "\x1b[[E", {ext(63)}}, Case{"F6", "\x1b[17~", {ext(64)}},
                      Case{"F10", "\x1b[21~", {ext(68)}}, Case{"Home", "\x1b[1~", {ext(71)}},
                      Case{"End", "\x1b[4~", {ext(79)}},
                      Case{"Shift+F1 (F13) is swallowed", "\x1b[25~", kNone},
                      Case{"keypad 5 is swallowed", "\x1b[G", kNone}));

INSTANTIATE_TEST_SUITE_P(
    Rxvt, Sequences,
    ::testing::Values(
        Case{"F1", "\x1b[11~", {ext(59)}}, Case{"Ctrl+F1", "\x1b[11^", {ext(94)}},
        Case{"Ctrl+F5", "\x1b[15^", {ext(98)}}, Case{"Shift+F1", "\x1b[11$", {ext(84)}},
        Case{"Ctrl+Shift+F2", "\x1b[12@", {ext(95)}}, Case{"Home", "\x1b[7~", {ext(71)}},
        Case{"End", "\x1b[8~", {ext(79)}}, Case{"Shift+Ins is Ins", "\x1b[2$", {ext(82)}},
        Case{"Shift+Up is Up", "\x1b[a", {ext(72)}}, Case{"Ctrl+Up", "\x1bOa", {ext(141)}},
        Case{"Ctrl+Right", "\x1bOc", {ext(116)}}, Case{"Alt+Up", "\x1b\x1b[A", {ext(152)}},
        Case{"Alt+F1", "\x1b\x1b[11~", {ext(104)}},
        Case{"Shift+F3 is swallowed", "\x1b[25~", kNone}));

INSTANTIATE_TEST_SUITE_P(TmuxAndScreen, Sequences,
                         ::testing::Values(Case{"F1", "\x1bOP", {ext(59)}},
                                           Case{"F4", "\x1bOS", {ext(62)}},
                                           Case{"F5", "\x1b[15~", {ext(63)}},
                                           Case{"F10", "\x1b[21~", {ext(68)}},
                                           Case{"Ctrl+F1", "\x1b[1;5P", {ext(94)}},
                                           Case{"Ctrl+F1, modifier in SS3", "\x1bO5P", {ext(94)}},
                                           Case{"Alt+o", "\x1bo", {ext(94)}}));

INSTANTIATE_TEST_SUITE_P(
    AltAliases, Sequences,
    ::testing::Values(Case{"Alt+1", S("\x1b") + "1", {ext(59)}},
                      Case{"Alt+2", S("\x1b") + "2", {ext(60)}},
                      Case{"Alt+9", S("\x1b") + "9", {ext(67)}},
                      Case{"Alt+0", S("\x1b") + "0", {ext(68)}}, Case{"Alt+o", "\x1bo", {ext(94)}},
                      Case{"Alt+O alone (decided: no SS3 key follows)", "\x1bO", {ext(94)}},
                      Case{"Alt+O then a key that is no SS3 ending", "\x1bOz", {ext(94), S("z")}},
                      Case{"Alt+a is the PC's Alt+A", S("\x1b") + "a", {ext(30)}},
                      Case{"Alt+M", "\x1bM", {ext(50)}}, Case{"Alt+Q", "\x1bq", {ext(16)}},
                      Case{"Alt+punctuation is swallowed", "\x1b,", kNone}));

INSTANTIATE_TEST_SUITE_P(
    PlainBytes, Sequences,
    ::testing::Values(
        Case{"letter", "a", {S("a")}}, Case{"CR is Enter", "\r", {S("\r")}},
        Case{"LF is Enter", "\n", {S("\r")}}, Case{"CR LF is one Enter", "\r\n", {S("\r")}},
        Case{"two Enters by LF", "\n\n", {S("\r"), S("\r")}},
        Case{"127 is Backspace", "\x7f", {S("\b")}}, Case{"8 is Backspace", "\b", {S("\b")}},
        Case{"Tab", "\t", {S("\t")}}, Case{"lone Esc", "\x1b", {S("\x1b")}},
        Case{"two Esc presses", "\x1b\x1b", {S("\x1b"), S("\x1b")}},
        Case{"Ctrl+Space", S("\0", 1), {ext(3)}},
        Case{
            "typing between keys", "ab\x1bOPc\x1b[21~", {S("a"), S("b"), ext(59), S("c"), ext(68)}},
        Case{"unknown sequence swallowed whole", "\x1b[99~x", {S("x")}},
        Case{"device report swallowed", "\x1b[?1;2cY", {S("Y")}},
        Case{"paste marker swallowed", "\x1b[200~a", {S("a")}},
        Case{"sequence broken by Enter", "\x1b[1\r", {S("\r")}},
        Case{"overlong sequence swallowed", "\x1b[" + std::string(40, '1') + "~q", {S("q")}}));

INSTANTIATE_TEST_SUITE_P(
    Utf8, Sequences,
    ::testing::Values(Case{"e acute", "\xc3\xa9", {S("\x82")}},
                      Case{"U umlaut", "\xc3\x9c", {S("\x9a")}},
                      Case{"pound sign", "\xc2\xa3", {S("\x9c")}},
                      Case{"black square", "\xe2\x96\xa0", {S("\xfe")}},
                      Case{"euro sign has no PC character", "\xe2\x82\xac", kNone},
                      Case{"emoji has none", "\xf0\x9f\x98\x80", kNone},
                      Case{"stray byte dropped", S("\xff") + "a", {S("a")}},
                      Case{"broken character dropped", S("\xc3") + "a", {S("a")}},
                      Case{"overlong encoding dropped", "\xe0\x81\x81", kNone},
                      Case{"Alt with a non-ASCII letter is swallowed", "\x1b\xc3\xa9", kNone}));

// xterm's default Alt sets the eighth bit of the key's character: in a UTF-8 locale that
// character is sent in UTF-8, in an eight-bit locale as one byte. Where a single key is read the
// digits are F1 .. F10 and O is Ctrl+F1, as with an Esc in front; in typed text they stay the
// characters they are, and characters the PC has not are dropped there.
TEST(KeyDecoder, AltWithTheEighthBitIsAKeyOnlyWhereASingleKeyIsRead) {
  struct EighthBitCase {
    const char* what;
    bool utf8;
    std::string bytes;
    std::vector<std::string> asKeys;
    std::vector<std::string> asText;
  };
  const EighthBitCase cases[] = {
      {"Alt+1: plus-minus", true, "\xc2\xb1", {ext(59)}, {"\xf1"}},
      {"Alt+2: superscript two", true, "\xc2\xb2", {ext(60)}, {"\xfd"}},
      {"Alt+3: superscript three, no PC character", true, "\xc2\xb3", {ext(61)}, {}},
      {"Alt+4: acute accent", true, "\xc2\xb4", {ext(62)}, {}},
      {"Alt+5: micro sign", true, "\xc2\xb5", {ext(63)}, {"\xe6"}},
      {"Alt+6: pilcrow", true, "\xc2\xb6", {ext(64)}, {"\x14"}},
      {"Alt+7: middle dot", true, "\xc2\xb7", {ext(65)}, {"\xfa"}},
      {"Alt+8: cedilla", true, "\xc2\xb8", {ext(66)}, {}},
      {"Alt+9: superscript one", true, "\xc2\xb9", {ext(67)}, {}},
      {"Alt+0: degree sign", true, "\xc2\xb0", {ext(68)}, {"\xf8"}},
      {"Alt+O: i diaeresis", true, "\xc3\xaf", {ext(94)}, {"\x8b"}},
      {"Alt+Shift+O: capital I diaeresis", true, "\xc3\x8f", {ext(94)}, {}},
      {"Alt+Shift+1 is its character", true, "\xc2\xa1", {"\xad"}, {"\xad"}},
      {"other letters stay letters", true, "\xc3\xa9", {"\x82"}, {"\x82"}},
      {"as measured in xterm: Alt+1, Alt+O, F1, F10",
       true,
       "\xc2\xb1\xc3\xaf\x1bOP\x1b[21~",
       {ext(59), ext(94), ext(59), ext(68)},
       {"\xf1", "\x8b", ext(59), ext(68)}},
      {"a lone byte is no UTF-8", true, "\xb1", {}, {}},
      {"Alt+1, eight-bit", false, "\xb1", {ext(59)}, {"\xf1"}},
      {"Alt+9, eight-bit", false, "\xb9", {ext(67)}, {}},
      {"Alt+0, eight-bit", false, "\xb0", {ext(68)}, {"\xf8"}},
      {"Alt+O, eight-bit", false, "\xef", {ext(94)}, {"\x8b"}},
      {"Alt+Shift+O, eight-bit", false, "\xcf", {ext(94)}, {}},
      {"e acute, eight-bit", false, S("\xe9") + "a", {"\x82", "a"}, {"\x82", "a"}},
      {"C1 control, eight-bit", false, S("\x9b") + "21~", {"2", "1", "~"}, {"2", "1", "~"}},
      {"Alt+1, Alt+O, F1 in eight bits",
       false,
       "\xb1\xef\x1bOP",
       {ext(59), ext(94), ext(59)},
       {"\xf1", "\x8b", ext(59)}},
  };
  for (const EighthBitCase& c : cases) {
    const TerminalInput input{{}, c.utf8};
    EXPECT_EQ(decodeAll(c.bytes, Reading::Key, input), c.asKeys) << c.what;
    EXPECT_EQ(decodeAll(c.bytes, Reading::Text, input), c.asText) << c.what;
  }
  // Half a character waits for the rest, in a single key as in text.
  EXPECT_EQ(decodeKey("\xc2", false).kind, DecodedKey::Kind::Incomplete);
}

// A sequence that arrives in pieces waits for the rest, wherever it is cut.
TEST(KeyDecoder, EveryPrefixOfASequenceWaitsForMore) {
  const std::vector<std::string> sequences = {
      "\x1bOP",       "\x1b[15~",         "\x1b[1;5P",  "\x1b[[A",    "\x1b[11^",
      "\x1b[2$",      "\x1bO5P",          "\x1b\x1b[A", "\x1b[1;5A",  "\x1b[Z",
      "\xe2\x96\xa0", "\xf0\x9f\x98\x80", "\x1b[200~",  "\x1b[?1;2c",
  };
  for (const std::string& seq : sequences) {
    for (std::size_t n = 1; n < seq.size(); ++n) {
      EXPECT_EQ(decodeKey(seq.substr(0, n), false).kind, DecodedKey::Kind::Incomplete)
          << "prefix of " << n << " bytes of sequence " << testing::PrintToString(seq);
    }
  }
}

TEST(KeyDecoder, SplitSequenceDecodesOnceComplete) {
  std::size_t used = 0;
  std::string buffer = "a\x1b[1";
  EXPECT_EQ(keysAs(decodeKeys(buffer, false, used)), std::vector<std::string>{"a"});
  EXPECT_EQ(used, 1u);
  buffer.erase(0, used);
  buffer += "5~";
  EXPECT_EQ(keysAs(decodeKeys(buffer, false, used)), std::vector<std::string>{ext(63)});
  EXPECT_EQ(used, buffer.size());
}

TEST(KeyDecoder, UnfinishedBytesAreDecidedWhenNothingMoreComes) {
  // What a short wait without a further byte turns them into.
  struct Decided {
    std::string bytes;
    std::vector<std::string> keys;
  };
  const std::vector<Decided> cases = {
      {"\x1b", {"\x1b"}},          // Esc
      {"\x1bO", {ext(94)}},        // Alt+O
      {"\x1bO5", {ext(94), "5"}},  // Alt+O, then the digit typed after it
      {"\x1b[", {}},               // Alt+[: no key
      {"\x1b[1;5", {}},            // half a sequence: swallowed
      {"\x1b\x1b", {"\x1b", "\x1b"}},
      {"\xe2\x96", {}},  // half a character
  };
  for (const Decided& c : cases) {
    EXPECT_EQ(decodeKey(c.bytes, false).kind, DecodedKey::Kind::Incomplete)
        << testing::PrintToString(c.bytes);
    EXPECT_EQ(decodeAll(c.bytes), c.keys) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, EscThenAKeyIsToldApartFromAlt) {
  // Esc, and after a moment a key: the Esc is decided on its own before the key arrives.
  EXPECT_EQ(decodeKey("\x1b", false).kind, DecodedKey::Kind::Incomplete);
  EXPECT_EQ(decodeAll("\x1b"), std::vector<std::string>{"\x1b"});
  EXPECT_EQ(decodeAll("1"), std::vector<std::string>{"1"});
  // The same bytes in one read are Alt+1, which stands in for F1.
  EXPECT_EQ(decodeAll(S("\x1b") + "1"), std::vector<std::string>{ext(59)});
  // One more Esc in front of a sequence is how rxvt sends Alt (Alt+F5); in front of anything
  // else it is an Esc of its own (then Alt+Z).
  EXPECT_EQ(decodeAll("\x1b\x1b[15~"), std::vector<std::string>{ext(108)});
  EXPECT_EQ(decodeAll("\x1b\x1bz"), (std::vector<std::string>{"\x1b", ext(44)}));
  // Enter never waits for a line feed that may follow.
  EXPECT_EQ(decodeKey("\r", false).kind, DecodedKey::Kind::Key);
}

TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  // A description whose F1 and F7 are sequences no common terminal sends.
  const TerminalKeys own = {{"\x1b[215z", ext(59)}, {"\x1b[21;9~", ext(65)}};
  std::size_t used = 0;
  EXPECT_EQ(keysAs(decodeKeys("\x1b[215za\x1b[21;9~", true, used, {own})),
            (std::vector<std::string>{ext(59), "a", ext(65)}));
  EXPECT_EQ(used, 14u);
  // Without the description the same bytes are no keys of ours.
  EXPECT_EQ(decodeAll("\x1b[215z"), std::vector<std::string>{});
  // Half of an own sequence waits for the rest; the common sequences still work.
  EXPECT_EQ(decodeKey("\x1b[21", false, {own}).kind, DecodedKey::Kind::Incomplete);
  EXPECT_EQ(keysAs(decodeKeys("\x1bOR\x1b[21~", true, used, {own})),
            (std::vector<std::string>{ext(61), ext(68)}));
}

}  // namespace
}  // namespace valdo
