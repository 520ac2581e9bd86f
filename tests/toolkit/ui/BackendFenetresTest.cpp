#include "toolkit/ui/BackendFenetres.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

class BackendFactice : public IBackendFenetres {
 public:
  std::string Nom() const override { return "factice"; }
  void Synchroniser() override {}
  void DefinirTextePressePapiers(const std::string& t) override { texte = "[" + t + "]"; }
  std::string TextePressePapiers() override { return texte; }
  std::string texte;
};

// Without a backend the clipboard is the process's own; with one, the backend's,
// and the private one is left as it was.
TEST(BackendFenetres, ClipboardGoesToTheInstalledBackendElseStaysPrivate) {
  ASSERT_EQ(BackendFenetres(), nullptr);
  DefinirTextePressePapiers("élève");
  EXPECT_EQ(TextePressePapiers(), "élève");

  BackendFactice b;
  InstallerBackendFenetres(&b);
  DefinirTextePressePapiers("x");
  EXPECT_EQ(b.texte, "[x]");
  EXPECT_EQ(TextePressePapiers(), "[x]");
  InstallerBackendFenetres(nullptr);

  EXPECT_EQ(TextePressePapiers(), "élève");
}

}  // namespace
}  // namespace korvale
