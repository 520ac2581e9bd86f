#include "screens/people/EcnAffInfosResponsableIdentite.h"

#include <algorithm>

#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"

namespace korvale {

namespace {

void EcnAffInfosRespIdentiteBulletins(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  ModifierDestinataireBulletinPersonnes(personnes, valeur, true);
}
void EcnAffInfosRespIdentiteCourrier(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  ModifierDestinataireCourrierPersonnes(personnes, valeur, true);
}

// The key's text; the key itself when the dictionary has none.
std::string EcnAffInfosRespIdentiteTexte(const char* cle) { return TraduireCleOuDefaut(cle, cle); }

// "Number" followed by the key's text, when the number is not 0.
std::string EcnAffInfosRespIdentiteNombre(int32_t nombre, const char* cle) {
  return nombre == 0 ? std::string() : std::to_string(nombre) + EcnAffInfosRespIdentiteTexte(cle);
}

}  // namespace

const std::array<TGenreDrapeauResponsable, kGenresDrapeauResponsable>& GenresDrapeauxResponsable() {
  static const std::array<TGenreDrapeauResponsable, kGenresDrapeauResponsable> genres{{
      {"EcnAffInfosEleveResponsableBtnDestBull", "EcnAffInfosEleveResponsableBtnPasDestBull",
       "FicheDestinataireBulletin", "EcnAffInfosEleveResponsableDestBull", &TPersonneResponsable::DestinataireBulletin,
       EcnAffInfosRespIdentiteBulletins, true, "EcnAffInfosEleveAuMoinsUnResponsableBulletins",
       "EcnAffInfosPersonnelIdentitePlusDeBulletins"},
      {"EcnAffInfosEleveResponsableBtnDestCourrier", "EcnAffInfosEleveResponsableBtnPasDestCourrier",
       "FicheDestinataireCourrier", "EcnAffInfosEleveResponsableDestCou", &TPersonneResponsable::DestinataireCourrier,
       EcnAffInfosRespIdentiteCourrier, true, "EcnAffInfosEleveAuMoinsUnResponsableCourrier",
       "EcnAffInfosPersonnelIdentitePlusDeCourrier"},
      {"EcnAffInfosEleveResponsableBtnDestEMail", "EcnAffInfosEleveResponsableBtnPasDestEMail",
       "FicheDestinataireMailAdm", "EcnAffInfosEleveResponsableDestEMail",
       &TPersonneResponsable::AccepteEMailAdministration, ModifierAccepteEMailPersonnes, false, "",
       "EcnAffInfosPersonnelIdentitePlusDeEmail"},
      {"EcnAffInfosEleveResponsableBtnDestEMailProf", "EcnAffInfosEleveResponsableBtnPasDestEMailProf",
       "FicheDestinataireMailProf", "EcnAffInfosEleveResponsableDestEMailProf", &TPersonneResponsable::AutEmailProf,
       ModifierAutEmailProfPersonnes, false, "", "EcnAffInfosPersonnelIdentitePlusDeEmailPro"},
      {"EcnAffInfosEleveResponsableBtnSMSAuto", "EcnAffInfosEleveResponsableBtnPasSMSAuto", "FicheDestinataireSMS",
       "EcnAffInfosEleveResponsableDestSMS", &TPersonneResponsable::DestinataireSMS, ModifierDestinataireSMSPersonnes,
       false, "", "EcnAffInfosPersonnelIdentitePlusDeSMS"},
  }};
  return genres;
}

bool EstResponsablePresent(const TPersonneResponsable& personne) {
  return !personne.Nom.EstVide() || !personne.Prenom.EstVide();
}

TLignesResponsable LignesResponsable(const TPersonneResponsable& p, const TLibellesResponsable& l) {
  TLignesResponsable lignes;
  lignes[0] = l.Civilite + " " + TMethodesChaine::EnMajuscules(p.Nom.Lire()) + " " + p.Prenom.Lire();
  const bool present = lignes[0] != "  ";
  lignes[1] = l.LienParente;
  lignes[2] = p.Adresse1.Lire();
  lignes[3] = p.Adresse2.Lire();
  lignes[4] = p.Adresse3.Lire();
  lignes[5] = p.Adresse4.Lire();
  if (!p.CodePostal.EstVide() || !p.Ville.EstVide())
    lignes[6] = (p.CodePostal.Lire() + " " + p.Ville.Lire()).substr(0, 43);
  else if (present && lignes[2].empty() && lignes[3].empty() && lignes[4].empty() && lignes[5].empty())
    lignes[6] = EcnAffInfosRespIdentiteTexte("EcnAffInfosPersonnelIdentitePasDAdresse");
  lignes[7] = TMethodesChaine::EnMajuscules(l.Pays);
  lignes[8] = p.EMail.Lire();
  if (!p.TelephoneFixe.EstVide())
    lignes[9] = "Fixe        : " + FormaterNumeroTelephone(p.TelephoneFixe.Lire());
  if (!p.TelephonePortable.EstVide()) {
    lignes[10] = "Portable  : ";
    if (!p.IndicatifPortable.EstVide()) lignes[10] += "(" + p.IndicatifPortable.Lire() + ") ";
    lignes[10] += FormaterNumeroTelephone(p.TelephonePortable.Lire());
  }
  if (!p.TelephoneBureau.EstVide())
    lignes[11] = "Bureau   : " + FormaterNumeroTelephone(p.TelephoneBureau.Lire());
  else if (present && lignes[9].empty() && lignes[10].empty())
    lignes[11] = EcnAffInfosRespIdentiteTexte("EcnAffInfosPersonnelIdentitePasDeTel");
  lignes[12] = l.Situation;
  lignes[13] = l.Profession;
  lignes[15] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsACharge, "EcnAffInfosResponsableIdentiteNbEftsACharge");
  lignes[16] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsSecondDegre, "EcnAffInfosResponsableIdentiteNb2ndDeg");
  lignes[17] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsEtablissement, "EcnAffInfosResponsableIdentiteNbEftsEtab");
  if (!p.Nom.EstVide() && !l.Identifiant.empty())
    lignes[18] = EcnAffInfosRespIdentiteTexte("EcnAffInfosResponsableSaisieIdentiteId") + l.Identifiant;
  if (const std::string masque = TexteMotDePasseAffiche(p); !p.Nom.EstVide() && !masque.empty())
    lignes[19] = EcnAffInfosRespIdentiteTexte("EcnAffInfosResponsableSaisieIdentiteMDP") + masque;
  return lignes;
}

TPlacementLignesResponsables PlacerLignesResponsables(const TLignesResponsable& premier,
                                                     const TLignesResponsable& second) {
  TPlacementLignesResponsables placement;
  int32_t y = 30;
  for (int32_t ligne = 0; ligne < kLignesResponsable; ++ligne) {
    if (ligne == 8 || ligne == 12 || ligne == 18) y += 5;
    placement.Hauts[ligne] = y;
    if (!premier[ligne].empty() || !second[ligne].empty()) y += 20;
  }
  placement.HauteurPanneau = y + 10;
  return placement;
}

TEtatBasculeResponsable EtatBasculeResponsable(int32_t genre, int32_t selectionnes,
                                              const TPersonneResponsable& personne,
                                              const TLignesResponsable& lignes) {
  const TGenreDrapeauResponsable& g = GenresDrapeauxResponsable()[genre];
  TEtatBasculeResponsable etat;
  etat.Visible = selectionnes == 1 && EstResponsablePresent(personne);
  etat.Enfoncee = personne.*g.Champ != 0;
  etat.CleIndice = etat.Enfoncee ? g.CleIndiceOui : g.CleIndiceNon;
  etat.Active = genre == 2 || genre == 3 ? !lignes[8].empty() : genre == 4 ? !lignes[10].empty() : true;
  return etat;
}

TCheckBoxState EtatCommunDrapeau(const std::vector<bool>& valeurs) {
  if (valeurs.empty()) return cbUnchecked;
  const bool premier = valeurs.front();
  for (bool v : valeurs)
    if (v != premier) return cbGrayed;
  return premier ? cbChecked : cbUnchecked;
}

TDecisionBascule DecisionBasculeResponsable(int32_t genre, bool enfoncee, bool autreEnfoncee) {
  if (enfoncee) return TDecisionBascule::Appliquer;
  if (GenresDrapeauxResponsable()[genre].AuMoinsUn && !autreEnfoncee) return TDecisionBascule::Refuser;
  return TDecisionBascule::Demander;
}

std::vector<uint32_t> PersonnesCaseResponsable(int32_t genre, int32_t rang,
                                               const std::vector<TResponsableEleve>& responsables) {
  std::vector<uint32_t> personnes;
  for (const TResponsableEleve& r : responsables) {
    if (r.Responsable == 0 || r.Personne == nullptr) continue;
    if (genre == 2 && r.Personne->EMail.EstVide()) continue;
    if (genre == 4 && r.Personne->TelephonePortable.EstVide()) continue;
    personnes.push_back(CoderReferencePersonneResponsable(r.Responsable, rang));
  }
  std::sort(personnes.begin(), personnes.end());
  personnes.erase(std::unique(personnes.begin(), personnes.end()), personnes.end());
  return personnes;
}

std::vector<TResponsableLu> ResponsablesDesEleves(const std::vector<uint32_t>& eleves) {
  std::vector<TResponsableLu> lus;
  for (uint32_t eleve : eleves) {
    const uint32_t responsable = DonnerResponsableEleve(eleve);
    if (responsable == 0) continue;
    TableResponsable().SurReference(responsable, [&] {
      lus.push_back({responsable, ResponsableCourant()});
      return true;
    });
  }
  return lus;
}

TCheckBoxState EtatCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves) {
  const auto champ = GenresDrapeauxResponsable()[genre].Champ;
  std::vector<bool> valeurs;
  for (const TResponsableLu& r : ResponsablesDesEleves(eleves))
    valeurs.push_back(PersonneResponsable(r.Article, rang).*champ != 0);
  return EtatCommunDrapeau(valeurs);
}

void AppliquerCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves, bool valeur) {
  const std::vector<TResponsableLu> lus = ResponsablesDesEleves(eleves);
  std::vector<TResponsableEleve> responsables;
  for (const TResponsableLu& r : lus) responsables.push_back({r.Responsable, &PersonneResponsable(r.Article, rang)});
  const std::vector<uint32_t> personnes = PersonnesCaseResponsable(genre, rang, responsables);
  if (!personnes.empty()) GenresDrapeauxResponsable()[genre].Modifier(personnes, valeur ? 1 : 0);
}

bool AppliquerBasculeResponsable(int32_t genre, int32_t rang, uint32_t eleve, bool enfoncee,
                                 const TDialogueBasculeResponsable& dialogue) {
  const std::vector<TResponsableLu> lus = ResponsablesDesEleves({eleve});
  if (lus.empty()) return false;
  const TGenreDrapeauResponsable& g = GenresDrapeauxResponsable()[genre];
  const TPersonneResponsable& autre = PersonneResponsable(lus[0].Article, rang == 1 ? 2 : 1);
  const bool autreEnfoncee = EstResponsablePresent(autre) && autre.*g.Champ != 0;
  switch (DecisionBasculeResponsable(genre, enfoncee, autreEnfoncee)) {
    case TDecisionBascule::Refuser:
      dialogue(TDecisionBascule::Refuser, EcnAffInfosRespIdentiteTexte(g.CleAuMoinsUn));
      return false;
    case TDecisionBascule::Demander: {
      const std::string nom = LignesResponsable(PersonneResponsable(lus[0].Article, rang), {})[0];
      if (!dialogue(TDecisionBascule::Demander, TraduireFormat(g.CleQuestion, g.CleQuestion, {nom}))) return false;
      break;
    }
    case TDecisionBascule::Appliquer:
      break;
  }
  g.Modifier({CoderReferencePersonneResponsable(lus[0].Responsable, rang)}, enfoncee ? 1 : 0);
  return true;
}

void SupprimerPersonneResponsableEleves(int32_t rang, const std::vector<uint32_t>& eleves) {
  std::vector<uint32_t> responsables;
  for (uint32_t eleve : eleves)
    if (const uint32_t r = DonnerResponsableEleve(eleve); r != 0) responsables.push_back(r);
  std::sort(responsables.begin(), responsables.end());
  responsables.erase(std::unique(responsables.begin(), responsables.end()), responsables.end());
  SupprimerResponsablesDeRang(responsables, rang);
}

std::array<std::string, 4> LignesContact(const TArticleTelephone& c) {
  std::array<std::string, 4> lignes;
  lignes[0] = TMethodesChaine::EnMajuscules(c.Identite.Lire());
  if (!c.Personnel.EstVide()) lignes[1] = "Fixe    : " + FormaterNumeroTelephone(c.Personnel.Lire());
  if (!c.Professionnel.EstVide()) lignes[2] = "Bur.   : " + FormaterNumeroTelephone(c.Professionnel.Lire());
  if (!c.Portable.EstVide()) lignes[3] = "Port.   : " + FormaterNumeroTelephone(c.Portable.Lire());
  return lignes;
}

}  // namespace korvale
