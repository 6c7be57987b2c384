// The links of a hosted game: fresh secrets, kept in a file only the owner reads, and the same
// links when the host starts again.
#include "net/invitations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "support/game_files.h"

namespace valdo::net {
namespace {

TEST(Invitations, TheSecretsAreKeptAndComeBackTheSameAfterARestart) {
  test::TempFolder folder;
  const Invitations first = loadOrCreateInvitations(folder.str(), "http://127.0.0.1:8080");
  std::set<std::string> distinct;
  for (const Secret& s : first.secrets) distinct.insert(toHex(s));
  EXPECT_EQ(distinct.size(), first.secrets.size()) << "every link its own secret";
  struct stat info {};
  ASSERT_EQ(::stat((folder / std::string(kInvitationsFile)).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Started again, on another port: the same secrets, the links on the new port.
  const Invitations again = loadOrCreateInvitations(folder.str(), "http://127.0.0.1:9090");
  EXPECT_EQ(again.secrets, first.secrets);
  EXPECT_EQ(again.link("http://127.0.0.1:9090", 2),
            "http://127.0.0.1:9090/#seat=2&key=" + toHex(first.secrets[2]));
  EXPECT_EQ(again.seatOf(first.secrets[3]), 3);
  EXPECT_EQ(again.seatOf(first.secrets[0]), 0);
  Secret none{};
  EXPECT_EQ(again.seatOf(none), -1);
  removeInvitations(folder.str());
  EXPECT_NE(loadOrCreateInvitations(folder.str(), "http://x:1").secrets, first.secrets);
}

TEST(Invitations, AFileMissingALinkGivesFreshSecrets) {
  const Invitations inv = Invitations::fresh();
  std::string text = inv.fileText("http://h:1");
  Invitations back;
  ASSERT_TRUE(Invitations::parse(text, back));
  EXPECT_EQ(back.secrets, inv.secrets);
  for (const char* line : {"seat 3 ", "watch "}) {
    std::string cut = text;
    const std::size_t at = cut.find(line);
    cut.erase(at, cut.find('\n', at) - at + 1);
    EXPECT_FALSE(Invitations::parse(cut, back)) << line;
  }
  std::string broken = text;
  broken[broken.find("key=") + 4] = 'z';
  EXPECT_FALSE(Invitations::parse(broken, back));
}

}  // namespace
}  // namespace valdo::net
