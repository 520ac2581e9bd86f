/*
 * Shows and edits the two responsible persons of the selected students, plus the emergency
 * contacts of a single student, in a panel hosted by another window. A form description built in
 * code creates the controls, and the constructor fetches them by name into arrays indexed by rank
 * and flag kind. A refresh reads the selection, turns the records into text rows and flag states,
 * then lays the controls out again. Clicks on the flags go through free functions that pick the
 * persons to change and call the writer stored in a table of kinds. AfficherOngletResponsables has
 * to run first, since refreshes do nothing while the tab is hidden.
 */
#include "screens/people/EcnAffInfosResponsableIdentite.h"

#include <algorithm>

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/TextesIdentitePersonnes.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// Adapts a three-argument writer to the two-argument shape that the table of kinds stores in
// Modifier, with the third argument fixed to true. The courrier wrapper below does the same.
void EcnAffInfosRespIdentiteBulletins(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  ModifierDestinataireBulletinPersonnes(personnes, valeur, true);
}
void EcnAffInfosRespIdentiteCourrier(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  ModifierDestinataireCourrierPersonnes(personnes, valeur, true);
}

// "Number" followed by the key's text, when the number is not 0.
std::string EcnAffInfosRespIdentiteNombre(int32_t nombre, const char* cle) {
  // No space is inserted between the number and the text, so the text behind the key has to bring
  // its own. A result left empty for 0 also lets the row be hidden.
  return nombre == 0 ? std::string() : std::to_string(nombre) + TexteIdentitePersonne(cle);
}

}  // namespace

// The position in this table is the kind number used throughout: 0 bulletins, 1 courrier, 2
// administration e-mail, 3 teachers' e-mail, 4 SMS. It is stored in the Tag of the toggles and
// boxes, indexes kMarquesDrapeauxResp, and is compared with literal 2, 3 and 4 below, so
// reordering the rows means changing all of these. The array is static, so callers can keep
// references to its entries.
const std::array<TGenreDrapeauResponsable, kGenresDrapeauResponsable>& GenresDrapeauxResponsable() {
  static const std::array<TGenreDrapeauResponsable, kGenresDrapeauResponsable> genres{{
      {"EcnAffInfosEleveResponsableBtnDestBull", "EcnAffInfosEleveResponsableBtnPasDestBull",
       "FicheDestinataireBulletin", "EcnAffInfosEleveResponsableDestBull", "Destinataire des bulletins",
       &TPersonneResponsable::DestinataireBulletin,
       EcnAffInfosRespIdentiteBulletins, true, "EcnAffInfosEleveAuMoinsUnResponsableBulletins",
       "EcnAffInfosPersonnelIdentitePlusDeBulletins"},
      {"EcnAffInfosEleveResponsableBtnDestCourrier", "EcnAffInfosEleveResponsableBtnPasDestCourrier",
       "FicheDestinataireCourrier", "EcnAffInfosEleveResponsableDestCou", "Destinataire du courrier",
       &TPersonneResponsable::DestinataireCourrier,
       EcnAffInfosRespIdentiteCourrier, true, "EcnAffInfosEleveAuMoinsUnResponsableCourrier",
       "EcnAffInfosPersonnelIdentitePlusDeCourrier"},
      {"EcnAffInfosEleveResponsableBtnDestEMail", "EcnAffInfosEleveResponsableBtnPasDestEMail",
       "FicheDestinataireMailAdm", "EcnAffInfosEleveResponsableDestEMail",
       "Accepte les e-mails de l'administration",
       &TPersonneResponsable::AccepteEMailAdministration, ModifierAccepteEMailPersonnes, false, "",
       "EcnAffInfosPersonnelIdentitePlusDeEmail"},
      {"EcnAffInfosEleveResponsableBtnDestEMailProf", "EcnAffInfosEleveResponsableBtnPasDestEMailProf",
       "FicheDestinataireMailProf", "EcnAffInfosEleveResponsableDestEMailProf",
       "Accepte les e-mails des professeurs", &TPersonneResponsable::AutEmailProf,
       ModifierAutEmailProfPersonnes, false, "", "EcnAffInfosPersonnelIdentitePlusDeEmailPro"},
      {"EcnAffInfosEleveResponsableBtnSMSAuto", "EcnAffInfosEleveResponsableBtnPasSMSAuto", "FicheDestinataireSMS",
       "EcnAffInfosEleveResponsableDestSMS", "Accepte les SMS", &TPersonneResponsable::DestinataireSMS, ModifierDestinataireSMSPersonnes,
       false, "", "EcnAffInfosPersonnelIdentitePlusDeSMS"},
  }};
  return genres;
}

// One of the two names is enough. A record with only a civility, an address or a phone number
// counts as no person, which hides its toggles and its trash button.
bool EstResponsablePresent(const TPersonneResponsable& personne) {
  return !personne.Nom.EstVide() || !personne.Prenom.EstVide();
}

// Builds the texts of one person at fixed row numbers. Other code depends on these positions:
// EtatBasculeResponsable reads row 8 for the e-mail and row 10 for the mobile phone, and the form
// description gives rows 8, 12 and 18 extra space. Row 14 receives no text, so its panel stays
// hidden. An empty string means that the row has nothing to show.
TLignesResponsable LignesResponsable(const TPersonneResponsable& p, const TLibellesResponsable& l) {
  TLignesResponsable lignes;
  lignes[0] = l.Civilite + " " + TMethodesChaine::EnMajuscules(p.Nom.Lire()) + " " + p.Prenom.Lire();
  // Row 0 contains its two separators even when the three parts are empty, so a blank person gives
  // exactly two spaces. A civility alone is enough to make this test true, unlike
  // EstResponsablePresent.
  const bool present = lignes[0] != "  ";
  lignes[1] = l.LienParente;
  lignes[2] = p.Adresse1.Lire();
  lignes[3] = p.Adresse2.Lire();
  lignes[4] = p.Adresse3.Lire();
  lignes[5] = p.Adresse4.Lire();
  // Row 6 holds either the postal code and town, cut to 43 characters, or the "no address" text.
  // With a five-character code, the space leaves 37 characters for the town. The fallback needs a
  // present person and rows 2 to 5 all empty, so those rows must be filled before this test.
  if (!p.CodePostal.EstVide() || !p.Ville.EstVide())
    lignes[6] = (p.CodePostal.Lire() + " " + p.Ville.Lire()).substr(0, 43);
  else if (present && lignes[2].empty() && lignes[3].empty() && lignes[4].empty() && lignes[5].empty())
    lignes[6] = TexteIdentitePersonne("EcnAffInfosPersonnelIdentitePasDAdresse");
  lignes[7] = TMethodesChaine::EnMajuscules(l.Pays);
  lignes[8] = p.EMail.Lire();
  if (!p.TelephoneFixe.EstVide())
    lignes[9] = "Fixe        : " + FormaterNumeroTelephone(p.TelephoneFixe.Lire());
  if (!p.TelephonePortable.EstVide()) {
    lignes[10] = "Portable  : ";
    // The dialling code goes in brackets before the number: a code of 33 gives "Portable  : (33) "
    // followed by the formatted number. A code without a mobile number is not shown, because the
    // outer test is on the number.
    if (!p.IndicatifPortable.EstVide()) lignes[10] += "(" + p.IndicatifPortable.Lire() + ") ";
    lignes[10] += FormaterNumeroTelephone(p.TelephonePortable.Lire());
  }
  // Row 11 shows the office number, or the "no phone" text when rows 9 and 10 are empty too. It
  // must therefore come after both. A person with just a mobile number gets neither, and row 11
  // stays empty.
  if (!p.TelephoneBureau.EstVide())
    lignes[11] = "Bureau   : " + FormaterNumeroTelephone(p.TelephoneBureau.Lire());
  else if (present && lignes[9].empty() && lignes[10].empty())
    lignes[11] = TexteIdentitePersonne("EcnAffInfosPersonnelIdentitePasDeTel");
  lignes[12] = l.Situation;
  lignes[13] = l.Profession;
  lignes[15] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsACharge, "EcnAffInfosResponsableIdentiteNbEftsACharge");
  lignes[16] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsSecondDegre, "EcnAffInfosResponsableIdentiteNb2ndDeg");
  lignes[17] = EcnAffInfosRespIdentiteNombre(p.NombreEnfantsEtablissement, "EcnAffInfosResponsableIdentiteNbEftsEtab");
  // The login and password rows need a surname, not merely a first name, and a non-empty value to
  // show.
  if (!p.Nom.EstVide() && !l.Identifiant.empty())
    lignes[18] = TexteIdentitePersonne("EcnAffInfosResponsableSaisieIdentiteId") + l.Identifiant;
  if (const std::string masque = TexteMotDePasseAffiche(p); !p.Nom.EstVide() && !masque.empty())
    lignes[19] = TexteIdentitePersonne("EcnAffInfosResponsableSaisieIdentiteMDP") + masque;
  return lignes;
}

// A row is kept on both sides as soon as one person uses it, which keeps the two columns aligned.
// If only the second person has a first address line, row 2 is reserved for both. Row 0 is always
// kept because it carries the toggles.
TLignesOccupees LignesOccupeesResponsables(const TLignesResponsable& premier, const TLignesResponsable& second) {
  TLignesOccupees occupees{};
  for (size_t ligne = 0; ligne < occupees.size(); ++ligne)
    occupees[ligne] = ligne == 0 || !premier[ligne].empty() || !second[ligne].empty();
  return occupees;
}

// The rows passed in must be those built for the same person, since the e-mail and mobile checks
// look at the text and not at the record. A toggle can thus be visible but disabled: kinds 2 and 3
// without an e-mail in row 8, kind 4 without a mobile number in row 10.
TEtatBasculeResponsable EtatBasculeResponsable(int32_t genre, int32_t selectionnes,
                                              const TPersonneResponsable& personne,
                                              const TLignesResponsable& lignes) {
  const TGenreDrapeauResponsable& g = GenresDrapeauxResponsable()[genre];
  TEtatBasculeResponsable etat;
  etat.Visible = selectionnes == 1 && EstResponsablePresent(personne);
  // Champ is a pointer to member, so one expression reads the flag of whichever kind is asked for.
  // Any value other than 0 counts as pressed.
  etat.Enfoncee = personne.*g.Champ != 0;
  etat.CleIndice = etat.Enfoncee ? g.CleIndiceOui : g.CleIndiceNon;
  etat.Active = genre == 2 || genre == 3 ? !lignes[8].empty() : genre == 4 ? !lignes[10].empty() : true;
  return etat;
}

// Merges the flags of several students into one box state: all true gives ticked, all false gives
// unticked, and a mix such as true, false, true gives greyed. An empty list gives unticked, for
// instance when no selected student has a responsables record.
TCheckBoxState EtatCommunDrapeau(const std::vector<bool>& valeurs) {
  if (valeurs.empty()) return cbUnchecked;
  const bool premier = valeurs.front();
  for (bool v : valeurs)
    if (v != premier) return cbGrayed;
  return premier ? cbChecked : cbUnchecked;
}

// Setting a flag is applied at once, while clearing it needs a confirmation or is refused.
// Clearing kind 0 when the other person does not have it gives Refuser, because that kind must
// keep one recipient. Clearing it when the other person has it, or clearing kind 4 in either case,
// gives Demander.
TDecisionBascule DecisionBasculeResponsable(int32_t genre, bool enfoncee, bool autreEnfoncee) {
  if (enfoncee) return TDecisionBascule::Appliquer;
  if (GenresDrapeauxResponsable()[genre].AuMoinsUn && !autreEnfoncee) return TDecisionBascule::Refuser;
  return TDecisionBascule::Demander;
}

// Collects the coded references a box will write to. Entries without a record number or a person
// are skipped, as are persons without an e-mail for kind 2 and without a mobile number for kind 4.
std::vector<uint32_t> PersonnesCaseResponsable(int32_t genre, int32_t rang,
                                               const std::vector<TResponsableEleve>& responsables) {
  std::vector<uint32_t> personnes;
  for (const TResponsableEleve& r : responsables) {
    if (r.Responsable == 0 || r.Personne == nullptr) continue;
    if (genre == 2 && r.Personne->EMail.EstVide()) continue;
    if (genre == 4 && r.Personne->TelephonePortable.EstVide()) continue;
    personnes.push_back(CoderReferencePersonneResponsable(r.Responsable, rang));
  }
  // Students can share one responsables record, and the same person would then appear several
  // times. Records 12, 15 and 12 leave two references after this. The sort has to come first,
  // because std::unique drops only adjacent duplicates.
  std::sort(personnes.begin(), personnes.end());
  personnes.erase(std::unique(personnes.begin(), personnes.end()), personnes.end());
  return personnes;
}

// Returns one entry per student that has a record, in the order of the selection. Students whose
// record number is 0, or whose record is not visited by the lookup, are left out, so the result
// can be shorter than the list of students. Positions in the two lists therefore do not match. A
// record shared by two students appears twice.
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

// Reads the records again on each call, so the answer reflects what is stored and not what the box
// shows. Repeated entries for shared records do no harm here, since they add equal values.
TCheckBoxState EtatCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves) {
  const auto champ = GenresDrapeauxResponsable()[genre].Champ;
  std::vector<bool> valeurs;
  for (const TResponsableLu& r : ResponsablesDesEleves(eleves))
    valeurs.push_back(PersonneResponsable(r.Article, rang).*champ != 0);
  return EtatCommunDrapeau(valeurs);
}

// Writes one flag for the person of this rank across the selection, without a confirmation
// dialogue. When the filter leaves no person, the writer is not called.
void AppliquerCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves, bool valeur) {
  const std::vector<TResponsableLu> lus = ResponsablesDesEleves(eleves);
  std::vector<TResponsableEleve> responsables;
  // The entries hold pointers to persons obtained from lus, so lus must stay alive and unchanged
  // until PersonnesCaseResponsable has read them.
  for (const TResponsableLu& r : lus) responsables.push_back({r.Responsable, &PersonneResponsable(r.Article, rang)});
  const std::vector<uint32_t> personnes = PersonnesCaseResponsable(genre, rang, responsables);
  if (!personnes.empty()) GenresDrapeauxResponsable()[genre].Modifier(personnes, valeur ? 1 : 0);
}

// Carries out one toggle click for one student and tells whether a change was written. It returns
// false when the student has no record, when the change is refused and when the question is
// answered no. The dialogue is passed in as a callable, so this function does not depend on the
// form.
bool AppliquerBasculeResponsable(int32_t genre, int32_t rang, uint32_t eleve, bool enfoncee,
                                 const TDialogueBasculeResponsable& dialogue) {
  const std::vector<TResponsableLu> lus = ResponsablesDesEleves({eleve});
  if (lus.empty()) return false;
  const TGenreDrapeauResponsable& g = GenresDrapeauxResponsable()[genre];
  const TPersonneResponsable& autre = PersonneResponsable(lus[0].Article, rang == 1 ? 2 : 1);
  // The other person counts as a recipient only when really present. A flag left on a person
  // without any name would otherwise allow the last real recipient to be cleared.
  const bool autreEnfoncee = EstResponsablePresent(autre) && autre.*g.Champ != 0;
  switch (DecisionBasculeResponsable(genre, enfoncee, autreEnfoncee)) {
    case TDecisionBascule::Refuser:
      // The return value is ignored here: the dialogue just informs the user, and the function
      // reports that nothing was written.
      dialogue(TDecisionBascule::Refuser, TexteIdentitePersonne(g.CleAuMoinsUn));
      return false;
    case TDecisionBascule::Demander: {
      // Only row 0 is wanted for the question. Empty labels are passed, so the name comes without
      // the civility and no reference table has to be read.
      const std::string nom = LignesResponsable(PersonneResponsable(lus[0].Article, rang), {})[0];
      if (!dialogue(TDecisionBascule::Demander, QuestionIdentitePersonne(g.CleQuestion, nom))) return false;
      break;
    }
    case TDecisionBascule::Appliquer:
      break;
  }
  // Reached for Appliquer and for an accepted Demander. The writer takes a list, so the single
  // person is passed as a list of one.
  g.Modifier({CoderReferencePersonneResponsable(lus[0].Responsable, rang)}, enfoncee ? 1 : 0);
  return true;
}

// Gathers the distinct records of the students before deleting the person of the given rank. A
// record shared by several selected students is handed over once, and students without a record
// are ignored.
void SupprimerPersonneResponsableEleves(int32_t rang, const std::vector<uint32_t>& eleves) {
  std::vector<uint32_t> responsables;
  for (uint32_t eleve : eleves)
    if (const uint32_t r = DonnerResponsableEleve(eleve); r != 0) responsables.push_back(r);
  std::sort(responsables.begin(), responsables.end());
  responsables.erase(std::unique(responsables.begin(), responsables.end()), responsables.end());
  SupprimerResponsablesDeRang(responsables, rang);
}

// Gives four lines in a fixed order: name, home, office and mobile. A missing number leaves its
// own line empty and does not move the others up, so the same kind of number lines up across the
// three contact columns.
std::array<std::string, 4> LignesContact(const TArticleTelephone& c) {
  std::array<std::string, 4> lignes;
  lignes[0] = TMethodesChaine::EnMajuscules(c.Identite.Lire());
  if (!c.Personnel.EstVide()) lignes[1] = "Fixe    : " + FormaterNumeroTelephone(c.Personnel.Lire());
  if (!c.Professionnel.EstVide()) lignes[2] = "Bur.   : " + FormaterNumeroTelephone(c.Professionnel.Lire());
  if (!c.Portable.EstVide()) lignes[3] = "Port.   : " + FormaterNumeroTelephone(c.Portable.Lire());
  return lignes;
}

// ---------------------------------------------------------------- the page

TFicheAffichageInfosResponsableIdentite* FicheAffichageInfosResponsableIdentite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosResponsableIdentite);
// True between AfficherOngletResponsables and MasquerOngletResponsables. It makes both calls
// harmless when repeated, and it gates ActualiserOngletResponsables.
bool OngletResponsablesAffiche = false;

namespace {

using TFicheOngletResp = TFicheAffichageInfosResponsableIdentite;

// Design size of the form. Positions in the description are computed from it, and the anchors and
// stacking rules then follow the real size of the host.
constexpr int32_t kLargeurOngletResp = 760, kHauteurOngletResp = 560, kTitreOngletResp = 22;
constexpr int32_t kHauteurGroupeResp = 350, kBoutonResp = 22;

// These helpers build the control names used both by the description and by the constructor's
// lookups. Going through them keeps the two sides in step: row 3 of rank 2 is "LabelResp2_3" in
// both places.
std::string RangOngletResp(int32_t rang) { return std::to_string(rang); }
std::string NomGroupeResp(int32_t rang) { return rang == 1 ? "GB1erResp" : "GB2eResp"; }
std::string NomLigneResp(int32_t rang, int32_t ligne) {
  return "LabelResp" + RangOngletResp(rang) + "_" + std::to_string(ligne);
}
std::string NomBasculeResp(int32_t rang, int32_t genre) {
  return "BtnDrapeau" + RangOngletResp(rang) + "_" + std::to_string(genre);
}
std::string NomCaseResp(int32_t rang, int32_t genre) { return "CBDrapeau" + RangOngletResp(rang) + "_" + std::to_string(genre); }
std::string NomContactResp(int32_t rang, int32_t ligne) {
  return "LabelContact" + RangOngletResp(rang) + "_" + std::to_string(ligne);
}
std::string NomRangeeResp(int32_t rang, int32_t ligne) { return "Rangee" + RangOngletResp(rang) + "_" + std::to_string(ligne); }

// Short marks passed with the glyph names when the toggle images are made. They are indexed by
// kind, so their order must match GenresDrapeauxResponsable.
const char* const kMarquesDrapeauxResp[kGenresDrapeauResponsable] = {"B", "C", "@", "@P", "SMS"};

// Lists the controls as data, in an order where a named parent comes before its children. The
// event names used here need a matching entry in GestionnairesOngletResp, and the control names
// must match those the constructor looks up.
TDescriptionFiche ConstruireDescriptionOngletResp() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosResponsableIdentite", "TForm", "", Bornes(0, 0, kLargeurOngletResp, kHauteurOngletResp), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelEleveResponsable", "TPanel", "", Aligner(alClient), {}, {}, clWhite, 0, plat},
      {"PanelTitre", "TPanel", "PanelEleveResponsable", Aligner(alTop, kTitreOngletResp), {}, TPoliceFiche(9, fsBold),
       TColor(13421772), 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"BtnDupliquerResp", "TLumSpeedButton", "PanelTitre", Bornes(kLargeurOngletResp - 26, 0, kBoutonResp, kBoutonResp),
       {}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}, {"Anchors", "akTop,akRight"},
        {"Hint", TexteCleVersEcran("EcnAffInfosResponsableIdentiteHintDupliquer",
                                                 "Reprendre les responsables d'un autre \xE9l\xE8ve")}},
       {{"OnMouseUp", "BtnDupliquerRespMouseUp"}}},
      // Under the title: the two persons side by side, then the contacts over what is left.
      {"PanelCorpsResp", "TPanel", "PanelEleveResponsable", Aligner(alClient), {}, {}, clWhite, 0, plat},
      {"PanelHaut", "TPanel", "PanelCorpsResp", Empiler().Taille(TPlacement::Reste, 0).EcartApres(10), {}, {}, clWhite, 0,
       plat},
  };
  // Each half is 380 pixels wide. The title runs from 5 to 320, the trash button from 320 to 342
  // and the pencil from 345 to 367.
  const int32_t demi = kLargeurOngletResp / 2;
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const std::string r = RangOngletResp(rang), gb = NomGroupeResp(rang);
    // Each person takes half the width; its header stands at the designed places of a half.
    d.push_back({gb, "TPanel", "PanelHaut", EmpilerLigne().Taille(TPlacement::Reste, 0), {}, {}, clWhite, 0,
                 {{"BevelOuter", "bvNone"}, {"Width", std::to_string(demi)}, {"Height", std::to_string(kHauteurGroupeResp)}}});
    // The title ends where the trash button begins, 60 pixels from the half's right edge.
    d.push_back({rang == 1 ? "PuceTitre1erResp" : "PuceTitre2emeResp", "TBCPuceTitre", gb, Bornes(5, 4, demi - 65, 18),
                 {"EcnAffInfosEleveResp" + r, "Responsable " + r}, TPoliceFiche(9, fsBold), clNone, 0,
                 {{"Anchors", "akLeft,akTop,akRight"}}});
    // The Tag holds the rank, which BtnPoubelleRespClick uses to know which person to delete.
    d.push_back({"BtnPoubelleResp" + r, "TLumSpeedButton", gb, Bornes(demi - 60, 2, kBoutonResp, kBoutonResp), {}, {},
                 clNone, rang, {{"Flat", "True"}, {"Anchors", "akTop,akRight"}},
                 rang == 1 ? TLigneFiche::TPaires{{"OnClick", "BtnPoubelleRespClick"}, {"OnMouseUp", "BtnPoubelleResp1MouseUp"}}
                           : TLigneFiche::TPaires{{"OnClick", "BtnPoubelleRespClick"}}});
    d.push_back({"BtnMiseAJourIdentite" + r, "TLumSpeedButton", gb, Bornes(demi - 35, 2, kBoutonResp, kBoutonResp), {}, {},
                 clNone, rang,
                 {{"Flat", "True"}, {"ShowHint", "True"}, {"Anchors", "akTop,akRight"},
                  {"Hint", TexteCleVersEcran("EcnAffInfosEleveResponsableHintBtnResp",
                                                           "Modifier les responsables")}},
                 {{"OnClick", "BtnMiseAJourIdentite2Click"}}});
    // The header's room, kept with or without rows under it.
    d.push_back({"EnteteResp" + r, "TPanel", gb, Empiler().Taille(1, 25), {}, {}, clWhite, 0, plat});
    // One row per text, 20 pixels high (the name's 22, carrying the toggles); rows 8, 12 and 18
    // start 5 pixels lower. A row stands on both sides when either person shows it.
    for (int32_t ligne = 0; ligne < kLignesResponsable; ++ligne) {
      const std::string rangee = NomRangeeResp(rang, ligne);
      const int32_t ecart = ligne == 0 ? 2 : ligne == 8 || ligne == 12 || ligne == 18 ? 5 : 0;
      // Rows start hidden, and AfficherResponsables shows those that are needed. The toggles are
      // children of row 0, so hiding that row hides them as well.
      d.push_back({rangee, "TPanel", gb, Empiler(ecart).Taille(TPlacement::Reste, ligne == 0 ? kBoutonResp : 20), {}, {},
                   clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}});
      d.push_back({NomLigneResp(rang, ligne), "TLabel", rangee, EmpilerLigne(18, ligne == 0 ? 3 : 2), {},
                   ligne == 0 ? TPoliceFiche(10, fsBold, "Arial") : TPoliceFiche(8, 0, "Arial"), clNone, 0,
                   {{"Transparent", "True"}, {"Visible", "False"}}, {{"OnDblClick", "BtnMiseAJourIdentite2Click"}}});
    }
    // Each kind has its own GroupIndex, from 2 to 6, so pressing one toggle does not release its
    // neighbours. AllowAllUp lets a pressed toggle be released again. The Tag carries the kind for
    // BtnMultiClick.
    for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre)
      d.push_back({NomBasculeResp(rang, genre), "TLumSpeedButton", NomRangeeResp(rang, 0),
                   EmpilerLigne(genre == 0 ? 4 : 1).Taille(kBoutonResp, kBoutonResp), {}, {}, clNone, genre,
                   {{"Flat", "True"}, {"GroupIndex", std::to_string(genre + 2)}, {"AllowAllUp", "True"},
                    {"ShowHint", "True"}, {"Visible", "False"}},
                   {{"OnClick", "BtnMultiClick"}}});
    // Several students: a box per kind, under the header.
    for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre) {
      const TGenreDrapeauResponsable& g = GenresDrapeauxResponsable()[genre];
      // The box must stay a direct child of its group panel, because CBMultiClick finds the rank
      // by comparing the box's parent with GBResp[0]. The Tag gives the kind.
      d.push_back({NomCaseResp(rang, genre), "TCheckBox", gb, Empiler(genre == 0 ? 0 : 3, 10).Taille(250, 17),
                   {g.CleCase, TexteBaseVersEcran(g.DefautCase)}, {}, clNone, genre, {{"Visible", "False"}},
                   {{"OnClick", "CBMultiClick"}}});
    }
  }
  d.push_back({"GBContacts", "TPanel", "PanelCorpsResp", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
               clWhite, 0, {{"BevelOuter", "bvNone"}, {"Width", std::to_string(kLargeurOngletResp)}, {"Height", "188"}}});
  d.push_back({"PuceTitreContact", "TBCPuceTitre", "GBContacts", Bornes(5, 4, kLargeurOngletResp - 40, 18), {},
               TPoliceFiche(9, fsBold), clNone, 0, {{"Anchors", "akLeft,akTop,akRight"}}});
  d.push_back({"BtnMiseAJourContacts", "TLumSpeedButton", "GBContacts",
               Bornes(kLargeurOngletResp - 30, 2, kBoutonResp, kBoutonResp), {}, {}, clNone, 0,
               {{"Flat", "True"}, {"ShowHint", "True"}, {"Anchors", "akTop,akRight"},
                {"Hint", TexteCleVersEcran("EcnAffInfosEleveResponsableHintBtnContact",
                                                         "Modifier les personnes \xE0 contacter")}},
               {{"OnClick", "BtnMiseAJourContactsClick"}}});
  // The grid is 80 pixels high for four lines: 5 + 4 x 16 + 3 x 2 = 75. The three columns take 10
  // + 3 x 145 + 2 x 5 = 455 of the 760 pixels.
  d.push_back({"PanelGrilleContacts", "TPanel", "GBContacts", Bornes(0, 26, kLargeurOngletResp, 80), {}, {}, clWhite, 0,
               {{"BevelOuter", "bvNone"}, {"Anchors", "akLeft,akTop,akRight"}}});
  // A column of four lines per contact, side by side.
  for (int32_t rang = 1; rang <= 3; ++rang) {
    const std::string colonne = "ColonneContact" + RangOngletResp(rang);
    d.push_back({colonne, "TPanel", "PanelGrilleContacts", EmpilerLigne(rang == 1 ? 10 : 5).Taille(145, 0), {}, {}, clWhite, 0,
                 plat});
    for (int32_t ligne = 0; ligne < 4; ++ligne)
      d.push_back({NomContactResp(rang, ligne), "TLabel", colonne, Empiler(ligne == 0 ? 5 : 2).Taille(145, 16), {},
                   ligne == 0 ? TPoliceFiche(8, fsBold, "Arial") : TPoliceFiche(8, 0, "Arial"), clNone, 0,
                   {{"Transparent", "True"}}, {{"OnDblClick", "BtnMiseAJourContactsClick"}}});
  }
  return d;
}

// Built on the first call and kept for the rest of the run, so the hint texts in it are looked up
// once and do not follow a later change of translation.
const TDescriptionFiche& DescriptionOngletResp() {
  static const TDescriptionFiche d = ConstruireDescriptionOngletResp();
  return d;
}

// Links the event names written in the description to the form's methods. A renamed handler has to
// be changed in both places.
const TGestionnairesFiche& GestionnairesOngletResp() {
  static const TGestionnairesFiche g = [] {
    TGestionnairesFiche h = {
        {"BtnMultiClick", &TFicheOngletResp::BtnMultiClick},
        {"CBMultiClick", &TFicheOngletResp::CBMultiClick},
        {"BtnPoubelleRespClick", &TFicheOngletResp::BtnPoubelleRespClick},
        {"BtnPoubelleResp1MouseUp", &TFicheOngletResp::BtnPoubelleResp1MouseUp},
        {"BtnMiseAJourIdentite2Click", &TFicheOngletResp::BtnMiseAJourIdentite2Click},
        {"BtnMiseAJourContactsClick", &TFicheOngletResp::BtnMiseAJourContactsClick},
        {"BtnDupliquerRespMouseUp", &TFicheOngletResp::BtnDupliquerRespMouseUp},
        {"AfficherInfosRespClick", &TFicheOngletResp::AfficherInfosRespClick},
    };
    return h;
  }();
  return g;
}

// The labels of a person's references (Windows-1252): civility, the student's kinship link with
// the person, country, situation, profession, the decoded login.
std::string LibelleTableOngletResp(const TTableEnComboBox& t, uint32_t numero) {
  std::string texte;
  // The comma expression stores the label and then makes the callback return true.
  if (numero != 0 && t.Table().Xi()) t.Table().SurReference(numero, [&] { return texte = t.Libelle(t.Table().Article()), true; });
  return texte;
}
TLibellesResponsable LibellesOngletResp(const TPersonneResponsable& p, const TArticleEleve& eleve, int32_t rang) {
  TLibellesResponsable l;
  l.Civilite = p.Civilite != 0 ? DonnerLibelleCivilite(p.Civilite) : std::string();
  // The kinship link is read from the student's record, not from the person's, since it belongs to
  // that student. The rank chooses between the two link fields.
  l.LienParente = LibelleTableOngletResp(TableComboLienParente, rang == 1 ? eleve.LienParente1 : eleve.LienParente2);
  l.Pays = p.Pays != 0 ? DonnerLibellePays(p.Pays) : std::string();
  l.Situation = LibelleTableOngletResp(TableComboSituation, p.Situation);
  l.Profession = LibelleTableOngletResp(TableComboProfession, p.Profession);
  l.Identifiant = p.Identifiant.EstVide() ? std::string() : TCustomCodage::DecoderTexte(p.Identifiant.Lire());
  return l;
}

bool DroitOngletResp() { return AvecDroitModifFicheEleve(); }

}  // namespace

// Creates the controls from the description, then stores typed pointers to them. The arrays start
// at 0 while ranks start at 1, hence the rank - 1 indexes here and in the refresh. A name absent
// from the description would break a lookup, so the two must change together.
TFicheAffichageInfosResponsableIdentite::TFicheAffichageInfosResponsableIdentite(TComponent* AOwner) : TForm(AOwner) {
  // Raised during construction so that BtnMultiClick and CBMultiClick return at once if creating
  // the controls triggers them. It is lowered on the last line, once the pointers are filled.
  rafraichissement_ = true;
  ConstruireFiche(*this, DescriptionOngletResp(), GestionnairesOngletResp());
  PanelEleveResponsable = &ControleFiche<TPanel>(*this, "PanelEleveResponsable");
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  PanelHaut = &ControleFiche<TPanel>(*this, "PanelHaut");
  GBContacts = &ControleFiche<TPanel>(*this, "GBContacts");
  PuceTitreContact = &ControleFiche<TBCPuceTitre>(*this, "PuceTitreContact");
  BtnMiseAJourContacts = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourContacts");
  BtnDupliquerResp = &ControleFiche<TLumSpeedButton>(*this, "BtnDupliquerResp");
  const TBitmap crayon = GlyphesCrayon(clNavy);
  BtnMiseAJourContacts->SetGlyph(crayon);
  BtnMiseAJourContacts->SetNumGlyphs(2);
  BtnDupliquerResp->SetGlyph(GlyphesMarqueRessource("RechercheNoSkin", "?", clNavy));
  BtnDupliquerResp->SetNumGlyphs(2);
  const TBitmap corbeille = GlyphesMarqueRessource("CorbeilleNoSkin", "X", clMaroon);
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const size_t i = size_t(rang - 1);
    const std::string r = RangOngletResp(rang);
    GBResp[i] = &ControleFiche<TPanel>(*this, NomGroupeResp(rang));
    Poubelles[i] = &ControleFiche<TLumSpeedButton>(*this, "BtnPoubelleResp" + r);
    Poubelles[i]->SetGlyph(corbeille);
    Poubelles[i]->SetNumGlyphs(2);
    Crayons[i] = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourIdentite" + r);
    Crayons[i]->SetGlyph(crayon);
    Crayons[i]->SetNumGlyphs(2);
    for (int32_t ligne = 0; ligne < kLignesResponsable; ++ligne) {
      Lignes[i][size_t(ligne)] = &ControleFiche<TLabel>(*this, NomLigneResp(rang, ligne));
      Rangees[i][size_t(ligne)] = &ControleFiche<TPanel>(*this, NomRangeeResp(rang, ligne));
    }
    for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre) {
      TLumSpeedButton* b = &ControleFiche<TLumSpeedButton>(*this, NomBasculeResp(rang, genre));
      b->SetGlyph(GlyphesMarqueRessource(GenresDrapeauxResponsable()[genre].Glyphe, kMarquesDrapeauxResp[genre], clNavy));
      b->SetNumGlyphs(2);
      Bascules[i][size_t(genre)] = b;
      Cases[i][size_t(genre)] = &ControleFiche<TCheckBox>(*this, NomCaseResp(rang, genre));
    }
  }
  for (int32_t rang = 1; rang <= 3; ++rang)
    for (int32_t ligne = 0; ligne < 4; ++ligne)
      Contacts[size_t(rang - 1)][size_t(ligne)] = &ControleFiche<TLabel>(*this, NomContactResp(rang, ligne));
  rafraichissement_ = false;
}

// The explicit selection comes first. With nothing selected, the current student of the table is
// used if it has a number and still exists. The list can therefore be empty, and callers have to
// test for that before taking element 0.
std::vector<uint32_t> TFicheAffichageInfosResponsableIdentite::Eleves() const {
  const TListeNumeros& s = ListesAnnexes[5].Selection;
  if (s.nombre > 0) return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
  TTableDomaine& t = TableEleve();
  if (t.Xi() && t.NumeroCourant() != 0 && t.Existe(t.NumeroCourant())) return {t.NumeroCourant()};
  return {};
}

// Handed to AppliquerBasculeResponsable as its dialogue. A refusal is shown with a single OK
// button and returns false. For a question, any answer other than reponseOui counts as no.
bool TFicheAffichageInfosResponsableIdentite::Dialoguer(TDecisionBascule decision, const std::string& texte) {
  if (decision == TDecisionBascule::Refuser) {
    AfficherMessage(true, texte, "", kmInformation, bmOk);
    return false;
  }
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}

// Redraws the persons, flags and contacts from the records. One student gives text rows and
// toggles, several give a box per kind, and none gives an empty page. Nothing is saved here, so it
// can be called again at any time to drop a state that was clicked but not stored.
void TFicheAffichageInfosResponsableIdentite::AfficherResponsables() {
  // Setting toggles and boxes below may raise their click events. The guard holds the refresh flag
  // for the whole method so that those events do not write to the records.
  TGardeDrapeau garde(rafraichissement_);
  const std::vector<uint32_t> eleves = Eleves();
  const int32_t n = int32_t(eleves.size());
  const bool droit = DroitOngletResp();
  TArticleResponsable article;
  // Starts from a blank record, so with no student, or a student without a record, the code below
  // still has two empty persons to work on.
  InitialiserArticleResponsable(article);
  TArticleEleve eleve{};
  if (n > 0) {
    if (const std::vector<TResponsableLu> lus = ResponsablesDesEleves({eleves[0]}); !lus.empty()) article = lus[0].Article;
    TableEleve().SurReference(eleves[0], [&] { return eleve = EleveCourant(), true; });
  }
  std::array<TLignesResponsable, 2> lignes;
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const TPersonneResponsable& p = PersonneResponsable(article, rang);
    lignes[size_t(rang - 1)] = LignesResponsable(p, LibellesOngletResp(p, eleve, rang));
    // With several students, the record of the first one alone decides whether the trash button is
    // shown.
    Poubelles[size_t(rang - 1)]->SetVisible(droit && EstResponsablePresent(p));
  }
  const TLignesOccupees occupees = LignesOccupeesResponsables(lignes[0], lignes[1]);
  for (size_t i = 0; i < 2; ++i) {
    for (size_t ligne = 0; ligne < size_t(kLignesResponsable); ++ligne) {
      // The panel follows the row occupancy shared by both persons, while the label below follows
      // its own text. An empty label on one side thus keeps its space when the other side has
      // something.
      Rangees[i][ligne]->SetVisible(n == 1 && occupees[ligne]);
      TLabel& l = *Lignes[i][ligne];
      l.SetCaption(TexteBaseVersEcran(lignes[i][ligne]));
      // Row 0 of a missing person is its two separating spaces: nothing to show.
      l.SetVisible(n == 1 && lignes[i][ligne].find_first_not_of(' ') != std::string::npos);
      l.Cursor = droit ? TCursor(1) : crDefault;
    }
  }
  PuceTitreContact->SetVisible(n < 2);
  // Rebuilt on each refresh. CBMultiClick needs this list because the click has already changed
  // the box's state by the time the handler runs.
  grisees_.clear();
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const size_t i = size_t(rang - 1);
    const TPersonneResponsable& p = PersonneResponsable(article, rang);
    for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre) {
      const TEtatBasculeResponsable etat = EtatBasculeResponsable(genre, n, p, lignes[i]);
      TLumSpeedButton& b = *Bascules[i][size_t(genre)];
      b.SetVisible(etat.Visible);
      b.SetEnabled(etat.Active);
      b.SetDown(etat.Enfoncee);
      b.Hint = TexteBaseVersEcran(TexteIdentitePersonne(etat.CleIndice));
      b.Cursor = droit ? crHandPoint : crDefault;
      TCheckBox& c = *Cases[i][size_t(genre)];
      c.SetVisible(n > 1);
      c.SetEnabled(droit);
      if (n > 1) {
        // Each call reads the records of the whole selection again, so a refresh with several
        // students makes ten passes, two ranks by five kinds.
        const TCheckBoxState etatCase = EtatCaseResponsables(genre, rang, eleves);
        c.SetState(etatCase);
        if (etatCase == cbGrayed) grisees_.push_back(&c);
      }
    }
  }
  // Cleared first, so that contacts of the previously shown student do not remain when the new one
  // has fewer or when several are selected.
  for (auto& rang : Contacts)
    for (TLabel* l : rang) l->SetCaption("");
  if (n == 1) {
    bool aucun = true;
    if (TableTelephone().Xi()) {
      // The reads below move the current record of both tables, so their positions are held for
      // the length of this block.
      TTableDomaine::TPosition positionEleve(TableEleve());
      TTableDomaine::TPosition positionTelephone(TableTelephone());
      // The contact lookup works on the current student, so the student table has to be placed on
      // this student first.
      if (LireArticleXi(TableEleve().Xi(), eleves[0]))
        for (uint32_t rang = 1; rang <= 3; ++rang) {
          if (!PositionnerTelephoneEleveCourant(rang)) continue;
          aucun = false;
          const std::array<std::string, 4> textes = LignesContact(TelephoneCourant());
          for (size_t ligne = 0; ligne < 4; ++ligne) Contacts[rang - 1][ligne]->SetCaption(TexteBaseVersEcran(textes[ligne]));
        }
    }
    // Also reached when the telephone table is not available or the student could not be read. The
    // message goes in the name line of the first column.
    if (aucun) Contacts[0][0]->SetCaption(TexteBaseVersEcran(kAucunContact));
  }
  // Comes last, because the layout depends on which controls have just been shown or hidden.
  ReplacerControles(*this);
}

// Applies a click on a toggle, which is shown only with a single student, hence the use of the
// first element. By the time this runs the button has already changed, so Down() gives the wanted
// state.
void TFicheAffichageInfosResponsableIdentite::BtnMultiClick(TComponent* Sender) {
  auto* b = dynamic_cast<TLumSpeedButton*>(Sender);
  if (rafraichissement_ || b == nullptr) return;
  if (!DroitOngletResp()) {
    TGardeDrapeau garde(rafraichissement_);
    // Without the right to edit, the click is undone by flipping the button back. The guard keeps
    // this change from being handled as another click.
    b->SetDown(!b->Down());
    return;
  }
  const std::vector<uint32_t> eleves = Eleves();
  if (!eleves.empty()) {
    TTableDomaine::TPosition position(TableEleve());
    // Both ranks use the same Tags, so the rank is found by looking for the button in the first
    // person's array.
    const bool premier = std::find(Bascules[0].begin(), Bascules[0].end(), b) != Bascules[0].end();
    AppliquerBasculeResponsable(int32_t(b->Tag), premier ? 1 : 2, eleves[0], b->Down(),
                                [this](TDecisionBascule d, const std::string& texte) { return Dialoguer(d, texte); });
  }
  // A refused or abandoned change shows the stored state again.
  AfficherResponsables();
}

// Applies a box to the selected students at once, without a question. Unlike the toggle handler it
// does not redraw the whole page.
void TFicheAffichageInfosResponsableIdentite::CBMultiClick(TComponent* Sender) {
  auto* c = dynamic_cast<TCheckBox*>(Sender);
  if (rafraichissement_ || c == nullptr) return;
  const int32_t genre = int32_t(c->Tag), rang = c->Parent() == GBResp[0] ? 1 : 2;
  bool valeur = c->State() == cbChecked;
  // A greyed box (the students differ) is ticked by a click.
  if (auto grisee = std::find(grisees_.begin(), grisees_.end(), c); grisee != grisees_.end()) {
    // Taken off the list so that the next click on this box is an ordinary one. The value is
    // forced to true whatever state the click produced, and the guard stops SetState from starting
    // the handler again.
    grisees_.erase(grisee);
    valeur = true;
    TGardeDrapeau garde(rafraichissement_);
    c->SetState(cbChecked);
  }
  const std::vector<uint32_t> eleves = Eleves();
  if (eleves.empty()) return;
  TTableDomaine::TPosition position(TableEleve());
  AppliquerCaseResponsables(genre, rang, eleves, valeur);
  // Needed just for kinds that must keep a recipient, when they are cleared. In that case the
  // stored flags can differ from the boxes, including the box of the other rank.
  if (!valeur && GenresDrapeauxResponsable()[genre].AuMoinsUn) {
    // The guarantee may have kept or moved a recipient: both boxes show the first student's record.
    TGardeDrapeau garde(rafraichissement_);
    for (int32_t r = 1; r <= 2; ++r) Cases[size_t(r - 1)][size_t(genre)]->SetState(EtatCaseResponsables(genre, r, {eleves[0]}));
  }
}

// Deletes the person whose rank is in the button's Tag, for the whole selection. The wording of
// the question changes when several students are concerned, and nothing is deleted unless the
// answer is yes.
void TFicheAffichageInfosResponsableIdentite::BtnPoubelleRespClick(TComponent* Sender) {
  auto* b = dynamic_cast<TLumSpeedButton*>(Sender);
  if (b == nullptr || !DroitOngletResp()) return;
  const std::vector<uint32_t> eleves = Eleves();
  if (eleves.empty()) return;
  const std::string question =
      eleves.size() == 1 ? TraduireCleOuDefaut("KorEcnAffichageInfosResponsableIdentiteVousLaSuppression",
                                           "Voulez-vous vraiment supprimer ce responsable ?")
                         : TraduireCleOuDefaut("KorEcnAffichageInfosResponsableIdentiteVousLaSuppressionPls",
                                           "Voulez-vous vraiment supprimer ce responsable pour tous les \xE9l\xE8ves "
                                           "s\xE9lectionn\xE9s ?");
  if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return;
  SupprimerPersonneResponsableEleves(int32_t(b->Tag), eleves);
  ActualiserOngletResponsables();
}

// The body is empty, but the description binds this handler to the first trash button and the
// handler table takes its address. Removing it means changing those two places as well.
void TFicheAffichageInfosResponsableIdentite::BtnPoubelleResp1MouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                      int32_t) {}

void TFicheAffichageInfosResponsableIdentite::AfficherInfosRespClick(TComponent*) {}

// Shared by both pencils and by a double-click on any text row, so the sender is not used and the
// entry screen is opened without a rank. It stops when TerminerSaisieEnCours returns true. The
// refresh runs however the entry ended.
void TFicheAffichageInfosResponsableIdentite::BtnMiseAJourIdentite2Click(TComponent*) {
  if (!DroitOngletResp() || TerminerSaisieEnCours(false)) return;
  SaisirIdentiteResponsables();
  ActualiserOngletResponsables();
}

void TFicheAffichageInfosResponsableIdentite::BtnMiseAJourContactsClick(TComponent*) {
  if (!DroitOngletResp() || TerminerSaisieEnCours(false)) return;
  SaisirContactsUrgence();
  ActualiserOngletResponsables();
}

// The student list is refilled only when the duplication reports success, whereas the tab is
// refreshed in both cases.
void TFicheAffichageInfosResponsableIdentite::BtnDupliquerRespMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                      int32_t) {
  if (!DroitOngletResp()) return;
  if (DupliquerResponsableSurEleves(BtnDupliquerResp)) RemplirListeEleves();
  ActualiserOngletResponsables();
}

// Creates the form and lends its main panel to the host window. The form itself is not shown; its
// panel is moved under Parent. Calling this while the tab is already shown does nothing, even with
// a different parent.
void AfficherOngletResponsables(TWinControl* Parent) {
  if (OngletResponsablesAffiche) return;
  // A form hidden earlier may still be waiting to be released. If it is taken off that waiting
  // list, it has to be deleted here, since the list no longer takes care of it.
  if (FicheAffichageInfosResponsableIdentite && RetirerFicheALiberer(FicheAffichageInfosResponsableIdentite)) {
    delete FicheAffichageInfosResponsableIdentite;
    FicheAffichageInfosResponsableIdentite = nullptr;
  }
  // Set before the refresh at the end, which would otherwise return without drawing anything.
  OngletResponsablesAffiche = true;
  FicheAffichageInfosResponsableIdentite = new TFicheAffichageInfosResponsableIdentite(&Application());
  TPanel& panneau = *FicheAffichageInfosResponsableIdentite->PanelEleveResponsable;
  panneau.Hide();
  panneau.SetParent(Parent);
  panneau.Show();
  ActualiserOngletResponsables();
}

// Hides the tab and queues the form for a later release instead of deleting it here. Does nothing
// when the tab is not shown.
void MasquerOngletResponsables() {
  if (!OngletResponsablesAffiche) return;
  OngletResponsablesAffiche = false;
  TFicheAffichageInfosResponsableIdentite* f = FicheAffichageInfosResponsableIdentite;
  if (f == nullptr) return;
  f->PanelEleveResponsable->Hide();
  // The panel goes back under its own form before the form is queued, so that the host window does
  // not keep a child belonging to a form about to be released.
  f->PanelEleveResponsable->SetParent(f);
  f->PanelEleveResponsable->Show();
  AjouterFicheALiberer(f, FicheAffichageInfosResponsableIdentite);
}

// Full refresh of the tab, called by the edit handlers and when the tab is shown. It redraws the
// contents, then sets the pencils and titles, which AfficherResponsables leaves alone.
void ActualiserOngletResponsables() {
  if (!OngletResponsablesAffiche || FicheAffichageInfosResponsableIdentite == nullptr) return;
  TFicheAffichageInfosResponsableIdentite& f = *FicheAffichageInfosResponsableIdentite;
  f.AfficherResponsables();
  const std::vector<uint32_t> eleves = f.Eleves();
  const bool droit = DroitOngletResp();
  const int32_t n = int32_t(eleves.size());
  for (TLumSpeedButton* crayon : f.Crayons) {
    // The right to edit decides whether the pencils are visible, and the size of the selection
    // whether they work: with several students they stay in place but disabled.
    crayon->SetVisible(droit);
    crayon->SetEnabled(n == 1);
  }
  f.BtnMiseAJourContacts->SetVisible(droit && n == 1);
  f.BtnDupliquerResp->SetVisible(droit);
  f.BtnDupliquerResp->SetEnabled(droit);
  std::string titre = "  ";
  // No student and one student share this wording. With none, the name part is empty and the title
  // ends after "Responsables de".
  if (n < 2)
    titre += TraduireCleOuDefaut("EcnAffInfosEleveResponsableTitreRespons", "Responsables de") + " " +
             (n == 1 ? DonnerNomEleveDeReference(eleves[0], 3) : std::string());
  else
    titre += TraduireCleOuDefaut("EcnAffInfosEleveResponsableTitreResponsMulti", "Responsables des \xE9l\xE8ves s\xE9lectionn\xE9s");
  f.PanelTitre->SetCaption(TexteBaseVersEcran(titre));
  f.PuceTitreContact->SetCaption(
      TexteCleVersEcran("EcnAffInfosEleveResponsableTitreContact", "Personnes \xE0 contacter en cas d'urgence"));
}

// Registers the same static description and handlers that the constructor uses, so the registered
// form and the created one cannot differ.
void EnregistrerFicheAffichageInfosResponsableIdentite() {
  EnregistrerDescriptionFiche("FicheAffichageInfosResponsableIdentite", DescriptionOngletResp(), GestionnairesOngletResp());
}

}  // namespace korvale
