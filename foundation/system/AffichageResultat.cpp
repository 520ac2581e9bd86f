#include "foundation/system/AffichageResultat.h"

#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

constexpr const char* finDeLigne = "\r\n";

// Each direct sub-result's message, each after a line break.
std::string TexteSousResultats(IResultat* resultat) {
  std::string texte;
  auto* r = dynamic_cast<TResultat*>(resultat);
  if (!r) return texte;
  const int32_t n = r->NombreSousResultats();
  for (int32_t i = 0; i < n; ++i) {
    IPtr<IResultat> fils = r->SousResultat(i);
    texte += finDeLigne;
    if (fils) texte += fils->DonnerMessage();
  }
  return texte;
}

int32_t NombreSousResultats(IResultat* resultat) {
  auto* r = dynamic_cast<TResultat*>(resultat);
  return r ? r->NombreSousResultats() : 0;
}

}  // namespace

std::string DonnerTexteResultat(IResultat* resultat) {
  if (!resultat) return {};
  std::string texte = resultat->DonnerMessage();
  if (NombreSousResultats(resultat) > 0)
    texte += std::string(finDeLigne) + finDeLigne + "D\xE9tail :" + finDeLigne + TexteSousResultats(resultat);
  return texte;
}

std::string DonnerTexteResultatSimple(IResultat* resultat) {
  if (!resultat) return {};
  return resultat->DonnerMessage() + TexteSousResultats(resultat);
}

int32_t AfficherResultat(IResultat* resultat, const std::string& titre, bool ignorerAnnulation) {
  if (!resultat) return reponseNonAffiche;
  if (ignorerAnnulation && resultat->EstAnnulation()) return reponseOk;
  return AfficherMessage(true, DonnerTexteResultat(resultat), titre, resultat->EstErreur() ? kmInformationOuConfirmation : kmInformation,
                         bmOk);
}

int32_t AfficherResultatObjet(TObject* resultat, const std::string& titre, bool ignorerAnnulation) {
  return AfficherResultat(dynamic_cast<IResultat*>(resultat), titre, ignorerAnnulation);
}

}  // namespace korvale
