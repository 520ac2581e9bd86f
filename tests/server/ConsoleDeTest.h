#pragma once
// The application's console for tests: the secrets a test queues are answered in turn (then end
// of input), what the application writes is kept, and the terminal is interactive or not as
// the test says.
#include <deque>
#include <string>

#include "server/ApplicationRadirir.h"

namespace korvale::essai {

class TConsoleEssai : public IConsoleApplication {
public:
  bool interactive = false;
  std::deque<std::string> secrets;
  int demandes = 0;
  std::string sortie, erreurs;
  bool EstInteractive() const override { return interactive; }
  bool LireSecret(const std::string&, std::string& s) override {
    ++demandes;
    if (secrets.empty()) return false;
    s = secrets.front();
    secrets.pop_front();
    return true;
  }
  void Ecrire(const std::string& t) override { sortie += t + "\n"; }
  void Erreur(const std::string& t) override { erreurs += t + "\n"; }
};

}  // namespace korvale::essai
