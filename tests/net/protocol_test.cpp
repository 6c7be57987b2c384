// The network messages: what one side encodes the other decodes to the same thing, a screen
// update turns the old picture into the new one, and every malformed message is told apart.
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace valdo::net {
namespace {

Picture pictureWith(std::initializer_list<std::pair<int, Cell>> cells) {
  Picture p;
  for (const auto& [at, cell] : cells) p.cells[at / 80][at % 80] = cell;
  return p;
}

TEST(NetProtocol, AnUpdateBringsAnyPictureToTheNewOne) {
  const Picture before = pictureWith({{0, {'A', 0x07}}, {5, {'B', 0x1E}}, {1999, {'Z', 0x70}}});
  struct Case {
    const char* what;
    Picture now;
  };
  Picture moved = before;
  moved.cursorRow = 23;
  moved.cursorCol = 40;
  moved.cursorVisible = true;
  const Case cases[] = {
      {"one cell", pictureWith({{0, {'A', 0x07}}, {5, {'C', 0x1E}}, {1999, {'Z', 0x70}}})},
      {"cells apart and the last", pictureWith({{3, {'x', 0x0F}}, {1500, {'y', 0x8F}}})},
      {"only the cursor", moved},
      {"everything", pictureWith({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string diff = encodeScreen(&before, c.now);
    const HostMessage m = decodeHostMessage(diff);
    ASSERT_TRUE(std::holds_alternative<ScreenUpdate>(m));
    Picture shown = before;
    std::get<ScreenUpdate>(m).applyTo(shown);
    EXPECT_EQ(shown, c.now);
    // A late joiner gets the whole picture at once, from nothing.
    Picture fresh = pictureWith({{7, {'?', 0x44}}});
    std::get<ScreenUpdate>(decodeHostMessage(encodeScreen(nullptr, c.now))).applyTo(fresh);
    EXPECT_EQ(fresh, c.now);
  }
  EXPECT_EQ(encodeScreen(&before, before), "") << "nothing changed, nothing sent";
  // A change of one cell costs a header and one run, not the screen.
  EXPECT_LE(encodeScreen(&before, cases[0].now).size(), 4u + 4u + 2u);
}

TEST(NetProtocol, ClientMessagesComeBackAsTheyWereSent) {
  Hello h{kVersion, 3, {}};
  for (std::size_t i = 0; i < kSecretBytes; ++i) h.secret[i] = static_cast<std::uint8_t>(i * 17);
  const auto hello = std::get<Hello>(decodeClientMessage(encode(h)));
  EXPECT_EQ(hello.seat, 3);
  EXPECT_EQ(hello.secret, h.secret);
  const KeyPress keys[] = {
      {"Y", "Y"}, {std::string("\0;", 2), ""}, {std::string("\0x", 2), "\xF1"}};
  for (const KeyPress& k : keys) {
    const auto back = std::get<KeyPress>(decodeClientMessage(encode(k)));
    EXPECT_EQ(back.key, k.key);
    EXPECT_EQ(back.text, k.text);
  }
}

TEST(NetProtocol, MalformedMessagesAreRefusedWhateverTheirShape) {
  const std::string hello = encode(Hello{kVersion, 1, {}});
  const std::string client[] = {
      "",
      std::string(1, '\x7f'),                                        // unknown type
      hello.substr(0, hello.size() - 1),                             // a secret cut short
      hello + "x",                                                   // one byte too many
      std::string("\x01\x01\x05") + std::string(kSecretBytes, 'k'),  // seat 5
      std::string("\x02\x00\x00", 3),                                // a key of no bytes
      std::string("\x02\x03"
                  "abc\x00",
                  6),                      // a key of three bytes
      std::string("\x02\x01\x00\x00", 4),  // the NUL alone
      std::string("\x02\x01Y\x01", 4),     // its text promised, not there
      std::string(kMaxClientMessage + 1, '\x02'),
  };
  for (const std::string& m : client) {
    EXPECT_TRUE(std::holds_alternative<Malformed>(decodeClientMessage(m)))
        << testing::PrintToString(m);
  }
  const std::string host[] = {
      std::string("\x82\x00\x00\x01", 4),                           // cursor row 0
      std::string("\x82\x00\x01\x51", 4),                           // cursor column 81
      std::string("\x82\x00\x01\x01\x07\xcf\x00\x02", 8),           // a run past the last cell
      std::string("\x82\x00\x01\x01\x00\x00\x00\x02\x41", 9),       // a run cut short
      std::string("\x82\x01\x01\x01\x00\x00\x00\x01\x41\x07", 10),  // "whole", one cell
      std::string("\x86\x07", 2),              // a status with a control character
      std::string("\x87\x63", 2),              // an unknown farewell
      std::string("\x83\x00\x00\x00\x10", 5),  // a tone of 0 Hz
  };
  for (const std::string& m : host) {
    EXPECT_TRUE(std::holds_alternative<Malformed>(decodeHostMessage(m)))
        << testing::PrintToString(m);
  }
}

TEST(NetProtocol, SecretsReadBackFromTheirHexAndCompareWhole) {
  Secret a{};
  ASSERT_TRUE(fromHex("00112233445566778899aabbccddeeff", a));
  EXPECT_EQ(toHex(a), "00112233445566778899aabbccddeeff");
  Secret b = a;
  EXPECT_TRUE(sameSecret(a, b));
  for (std::size_t i : {std::size_t{0}, kSecretBytes - 1}) {
    b = a;
    b[i] ^= 1;
    EXPECT_FALSE(sameSecret(a, b)) << i;
  }
  for (const char* bad :
       {"", "0011", "00112233445566778899aabbccddeefg", "00112233445566778899aabbccddeeff00"}) {
    EXPECT_FALSE(fromHex(bad, b)) << bad;
  }
}

}  // namespace
}  // namespace valdo::net
