#pragma once
// What the exchange tests share: a message box that keeps every message shown (answering OK)
// and puts the headless one back when it goes; a temporary folder removed with its content.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"

namespace korvale::test {

class TMessagesEchanges : public IAfficheurMessages {
 public:
  TMessagesEchanges() { DefinirAfficheurMessages(this); }
  ~TMessagesEchanges() override { DefinirAfficheurMessages(nullptr); }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    Messages.push_back(message);
    return reponseOk;
  }
  void AfficherDiffere(const std::string& message, const std::string&, int32_t, uint8_t) override {
    Messages.push_back(message);
  }
  // How many messages hold `texte`.
  int Compter(const std::string& texte) const {
    int n = 0;
    for (const std::string& m : Messages) n += m.find(texte) != std::string::npos;
    return n;
  }
  std::vector<std::string> Messages;
};

struct TDossierEchanges {
  std::filesystem::path Chemin;
  TDossierEchanges() {
    char modele[] = "/tmp/korvale-echanges-XXXXXX";
    Chemin = ::mkdtemp(modele);
  }
  ~TDossierEchanges() {
    std::error_code erreur;
    std::filesystem::remove_all(Chemin, erreur);
  }
  std::string operator/(const std::string& nom) const { return (Chemin / nom).string(); }
};

}  // namespace korvale::test
