#pragma once
// A message box of the tests: it records every message shown and answers OK, or what `Reponse`
// answers for the message (a confirmation refused, say). Installed with
// `DefinirAfficheurMessages(&afficheur)`, withdrawn with `DefinirAfficheurMessages(nullptr)`.
#include <functional>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"

namespace korvale::essai {

class TAfficheurMessagesDeTest : public IAfficheurMessages {
 public:
  std::vector<std::string> messages;
  std::function<int32_t(const std::string& message)> Reponse;
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return Reponse ? Reponse(message) : reponseOk;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

}  // namespace korvale::essai
