#pragma once
// The SMS preview (`TFicheApercuSMS`): the SMS the guardians of one student will receive, its
// text composed from an SMS type and editable; sent only with 1 to 160 characters.
// Main thread only.
#include <cstdint>
#include <string>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TMemo;

class TFicheApercuSMS : public TForm {
 public:
  TFicheApercuSMS(TComponent* AOwner, uint32_t eleve, uint32_t smsType);
  void BtnEnvoyerSMSClick(TComponent* Sender);
  // The message (Windows-1252).
  std::string Message() const;

 private:
  TMemo* message_;
};

// True when the user sends; `texte` is then the message, else empty.
bool ApercevoirSMS(uint32_t eleve, uint32_t smsType, std::string& texte);
void EnregistrerFicheApercuSMS();

}  // namespace korvale
