#include "screens/people/EcnAffInfosProfesseurIdentite.h"

#include "domain/reference/KorTelephoneEleve.h"
#include "foundation/text/Traduction.h"

namespace korvale {

const std::array<TBasculeProfesseur, 3>& BasculesProfesseur() {
  static const std::array<TBasculeProfesseur, 3> bascules{{
      {"EcnAffInfosProfesseurIdentiteHintSMS", "EcnAffInfosProfesseurIdentiteHintPasSMS",
       "EcnAffInfosPersonnelIdentitePlusDeSMS", 0xFF},
      {"EcnAffInfosProfesseurIdentiteHintEMail", "EcnAffInfosProfesseurIdentiteHintPasEMail",
       "EcnAffInfosPersonnelIdentitePlusDeEmail", 0},
      {"EcnAffInfosProfesseurIdentiteHintEMailParent", "EcnAffInfosProfesseurIdentiteHintPasEMailParent",
       "EcnAffInfosProfesseurIdentitePlusDeEmailParent", 1},
  }};
  return bascules;
}

TCarteProfesseur CalculerCarteProfesseur(const TFaitsIdentiteProfesseur& f, const TMesureTexteCarte& mesure) {
  TCarteProfesseur carte;
  const bool un = f.Selectionnes == 1;
  auto& id = carte.Identite;
  id[0].Texte = f.Nom + " " + f.Prenom;
  id[0].Gras = true;
  for (int32_t i = 0; i < 4; ++i) id[1 + i].Texte = f.Adresse[i];
  id[5].Texte = f.CodePostal + " " + f.Ville;
  if (f.Adresse[0].empty() && f.Adresse[1].empty() && f.Adresse[2].empty() && f.Adresse[3].empty() &&
      id[5].Texte == " ")
    id[1].Texte = "  " + TraduireCleOuDefaut("EcnAffInfosPersonnelIdentitePasDAdresse", "EcnAffInfosPersonnelIdentitePasDAdresse");
  id[6].Texte = f.Complement;
  id[7].Texte = f.Telephone.empty() ? std::string() : FormaterNumeroTelephone(f.Telephone);
  id[8].Texte = f.TelephoneInternational;
  const std::string pasDeTel = TraduireCleOuDefaut("EcnAffInfosPersonnelIdentitePasDeTel", "EcnAffInfosPersonnelIdentitePasDeTel");
  if (id[7].Texte.empty() && id[8].Texte.empty()) id[8].Texte = pasDeTel;
  id[9].Texte = f.EMail2;

  const int32_t gauche = f.VoirPhotos ? 120 : 15;
  int32_t haut = 30;
  for (int32_t i = 0; i < 10; ++i) {
    id[i].Visible = un;
    id[i].Gauche = i == 6 ? gauche + 200 : gauche;
    id[i].Haut = i == 6 ? 50 : haut;
    const bool toujours = i == 0 || i >= 6;
    if (toujours || !id[i].Texte.empty()) haut += 20;
  }
  carte.HauteurIdentite = haut + 10 >= 170 && haut + 10 <= 2147483637 ? haut + 10 : 180;

  const std::array<std::string, 5> legendes{
      "Professeur principal de la classe : ", "Identifiant : ", "Mot de passe : ",
      TraduireCleOuDefaut("EcnAffInfosProfesseurIdentiteProfilAutorisation", "EcnAffInfosProfesseurIdentiteProfilAutorisation"),
      TraduireCleOuDefaut("EcnAffInfosProfesseurIdentiteAutorisationCDTparIPR", "EcnAffInfosProfesseurIdentiteAutorisationCDTparIPR")};
  const std::array<std::string, 5> valeurs{f.ClassesPrincipal, f.Identifiant,
                                           f.AvecMotDePasse ? "********" : "", f.Profil, ""};
  const std::array<bool, 5> montrees{!f.ClassesPrincipal.empty(), true, true, true, f.AutorisationCDT};
  for (int32_t i = 0; i < 5; ++i) {
    auto& l = carte.Legendes[i];
    auto& v = carte.Valeurs[i];
    l.Texte = legendes[i];
    v.Texte = valeurs[i];
    l.Haut = v.Haut = 30 + 20 * i;
    l.Gauche = 15;
    v.Gauche = l.Gauche + mesure(l.Texte, false) + 5;
    l.Visible = v.Visible = un && montrees[i];
  }

  const bool avecNumero = !id[8].Texte.empty() && id[8].Texte != pasDeTel;
  const std::array<bool, 3> enfonces{f.SMSAutorise, (f.DrapeauxEMail2 & 1) != 0, (f.DrapeauxEMail2 & 2) != 0};
  const std::array<bool, 3> visibles{un && avecNumero, un && !f.EMail2.empty(), un && !f.EMail2.empty()};
  const int32_t debut = id[0].Gauche + mesure(id[0].Texte, true) + 6;
  for (int32_t i = 0; i < 3; ++i) {
    auto& b = carte.Boutons[i];
    b.Enfonce = enfonces[i];
    b.Visible = visibles[i];
    b.CleIndice = b.Enfonce ? BasculesProfesseur()[i].CleIndiceOui : BasculesProfesseur()[i].CleIndiceNon;
    b.Haut = id[0].Haut - 3;
    b.Gauche = debut + 30 * i;
  }
  return carte;
}

}  // namespace korvale
