/*
 * Keeps the table of contact actions, split into a sending and a reception list by one byte of the
 * record. The file describes the table to the engine (fields, two file layouts, keys, requests),
 * fills in the default actions and merges actions from another base. Default actions carry no
 * mark: they are recognised by comparing labels with the translated default text, which the icon,
 * protection and lookup routines all do. Most routines work on the table's current record, so a
 * search or creation has to come before the change that relies on it.
 */
#include "domain/schoollife/KorActionDeSuivi.h"

#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/NetXiKor.h"

namespace korvale {

#define CHAMPS_ACTION_DE_SUIVI(X)                                                               \
  X(Ident, champ::Valeur) X(Ordre, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) \
  X(Envoi, champ::Parmi(0, 1))
KORVALE_CHAMPS_TABLE(ChampActionDeSuivi, TArticleActionDeSuivi, CHAMPS_ACTION_DE_SUIVI)
#undef CHAMPS_ACTION_DE_SUIVI

namespace {
namespace CADS = ChampActionDeSuivi;
using TAADS = TArticleActionDeSuivi;
// Keys are numbered from the ident, key 1, so the first entry of CLES_ACTION_DE_SUIVI is key 2.
constexpr int32_t CLE_LIBELLE_ENVOI = 2;

// A default action: a translation key and a fallback text for both label and code, and the icon
// shown for that label. The same row serves both lists.
struct TActionParDefaut {
  const char* CleLibelle;
  const char* Libelle;
  const char* CleCode;
  const char* Code;
  TIconeActionDeSuivi Icone;
};
// In order: sending orders 1 to 6, reception orders 7 to 12.
inline constexpr TActionParDefaut ACTIONS_PAR_DEFAUT[] = {
    {"KorActionDeSuiviTelephone", "T\xE9l\xE9phone", "KorActionDeSuiviCodeTelephone", "TEL", TIconeActionDeSuivi::Telephone},
    {"KorActionDeSuiviCourrier", "Courrier", "KorActionDeSuiviCodeCourrier", "COU", TIconeActionDeSuivi::Courrier},
    {"KorActionDeSuiviFax", "Fax", "KorActionDeSuiviCodeFax", "FAX", TIconeActionDeSuivi::Fax},
    {"KorActionDeSuiviMail", "Mail", "KorActionDeSuiviCodeMail", "MAIL", TIconeActionDeSuivi::Mail},
    {"KorActionDeSuiviEntretien", "Entretien", "KorActionDeSuiviCodeEntretien", "ENT", TIconeActionDeSuivi::Entretien},
    {"KorActionDeSuiviSMS", "SMS", "KorActionDeSuiviCodeSMS", "SMS", TIconeActionDeSuivi::SMS}};
// Indexes into ACTIONS_PAR_DEFAUT, to be changed together with its row order.
constexpr size_t RANG_COURRIER = 1, RANG_SMS = 5;

// Creation and recognition both go through this text, so a default action whose label is edited
// stops counting as a default.
std::string LibelleParDefaut(const TActionParDefaut& a) { return TraduireCleOuDefaut(a.CleLibelle, a.Libelle); }

// The sending pass has to come first. A creation lands in list 0, and moving it to list 1 frees
// the label in list 0 for the second pass; with the loops swapped, the sending creations would
// fail on the unique key 2. For SMS, i is 5, which gives order 6 when sending and 6 + 5 + 1 = 12
// when receiving.
void CreerActionsDeSuiviParDefaut() {
  const int32_t n = int32_t(std::size(ACTIONS_PAR_DEFAUT));
  for (int32_t i = 0; i < n; ++i) {
    const TActionParDefaut& a = ACTIONS_PAR_DEFAUT[i];
    // The move applies to the current action, so it runs only after a successful creation;
    // otherwise it would change some other record.
    if (CreerActionDeSuivi(LibelleParDefaut(a), TraduireCleOuDefaut(a.CleCode, a.Code), i + 1)) ModifierEnvoiActionDeSuivi(1);
  }
  for (int32_t i = 0; i < n; ++i) {
    const TActionParDefaut& a = ACTIONS_PAR_DEFAUT[i];
    CreerActionDeSuivi(LibelleParDefaut(a), TraduireCleOuDefaut(a.CleCode, a.Code), n + i + 1);
  }
}

// The first action, in record order, whose label is exactly one of `libelles`.
uint32_t PremiereActionDeLibelle(std::initializer_list<std::string> libelles) {
  const TTableDomaine& t = TableActionDeSuivi();
  // The list byte is not tested, so the match may come from either list. The comparison is byte
  // for byte: a label differing only in case is missed here, although key 2 treats it as the same.
  const std::vector<uint32_t> trouvees = t.Numeros(0, [&] {
    const std::string l = ActionDeSuiviCourante().Libelle.Lire();
    return std::find(libelles.begin(), libelles.end(), l) != libelles.end();
  });
  return trouvees.empty() ? 0 : trouvees.front();
}

// The base file's 40 bytes carry no order; the mono-file's 44 do.
inline constexpr TPlaceFichier PLACES_ACTION_DE_SUIVI[] = {
    {CADS::Ident}, {CADS::Code}, {CADS::Libelle}, {CADS::Envoi}, Bourrage(3)};
// 40 bytes: ident 4, code 6, label 26, list 1, padding 3. Each short text takes one byte more than
// its capacity.
inline constexpr TDispositionFichier DISPOSITIONS_ACTION_DE_SUIVI[] = {{.Taille = 40, .Places = PLACES_ACTION_DE_SUIVI}};
inline constexpr TPlaceFichier PLACES_MONO_ACTION_DE_SUIVI[] = {
    {CADS::Ident}, {CADS::Ordre}, {CADS::Code}, {CADS::Libelle}, {CADS::Envoi}, Bourrage(3)};
// The 40 bytes above plus 4 for the order, placed right after the ident.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_ACTION_DE_SUIVI[] = {
    {.Taille = 44, .Places = PLACES_MONO_ACTION_DE_SUIVI}};
// The entries are keys 2 to 5 in this order. The position key is third and therefore key 4, the
// number ClePosition gives; inserting an entry before it would shift that number and the CLE_
// constant's meaning.
inline constexpr TCleTable CLES_ACTION_DE_SUIVI[] = {
    {true, {KORVALE_SEGMENT(TAADS, Libelle, ComparerChainesSansCasse), KORVALE_SEGMENT(TAADS, Envoi, ComparerOctets)}},
    {false, {KORVALE_SEGMENT(TAADS, Ordre, ComparerCardinaux), KORVALE_SEGMENT(TAADS, Libelle, ComparerChainesSansCasse)}},
    CLE_POSITION_TABLE,
    {false,
     {KORVALE_SEGMENT(TAADS, Envoi, ComparerOctets), KORVALE_SEGMENT(TAADS, Ordre, ComparerCardinaux),
      KORVALE_SEGMENT(TAADS, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ACTION_DE_SUIVI[] = {
    {0x0201, CADS::Libelle}, {0x0203, CADS::Envoi}, {0x0204, CADS::Code}};
// 0x0100: code (ShortString 5), label (ShortString 25), order.
inline constexpr TChampRequete LU_CREATION_ACTION_DE_SUIVI[] = {lu::Texte(5), lu::Texte(25), lu::Entier};
// The creation request carries the code before the label while CreerActionDeSuivi takes the label
// first, hence Texte(1) before Texte(0).
inline constexpr TRequeteTable REQUETES_ACTION_DE_SUIVI[] = {
    {OP_CREER, LU_CREATION_ACTION_DE_SUIVI,
     [](TContexteRequete& r) { return CreerActionDeSuivi(r.Texte(1), r.Texte(0), int32_t(r.U32(2))); }},
    {0x0202, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierOrdreActionDeSuivi(int32_t(r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

// Code and Compteur are separate numbers: 99 is the counter word here and the table code of the
// follow-up categories.
inline constexpr TDescriptionTable DESCRIPTION_ACTION_DE_SUIVI = {
    .Extension = ".ADS",
    .Code = 98,
    .Compteur = 99,
    .Famille = 0x62,
    .RequetesChamps = CHAMPS_MODIFIES_ACTION_DE_SUIVI,
    .TailleMemoire = sizeof(TAADS),
    .Champs = CADS::CHAMPS,
    .Dispositions = DISPOSITIONS_ACTION_DE_SUIVI,
    .Cles = CLES_ACTION_DE_SUIVI,
    .ClePosition = 4,
    .CreerParDefaut = CreerActionsDeSuiviParDefaut,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_ACTION_DE_SUIVI,
    .Requetes = REQUETES_ACTION_DE_SUIVI};
static_assert(EstDescriptionValide(DESCRIPTION_ACTION_DE_SUIVI));

void InitialiserActionDeSuivi() {
  EnregistrerTableDomaine(DESCRIPTION_ACTION_DE_SUIVI);
  // The importer hands over raw record bytes. They are turned into a typed record here, and only
  // the key translator is passed on.
  ImportsAutreBase().Installer(".ADS", "KorActionDeSuivi",
                               [](const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
                                 ImporterActionDeSuivi(ArticleDeOctets<TAADS>(article), identifiant,
                                                       importateur.Translateur);
                               });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ACTION_DE_SUIVI, TableActionDeSuivi, DESCRIPTION_ACTION_DE_SUIVI, CADS)

bool CreerActionDeSuivi(std::string_view libelle, std::string_view code, int32_t ordre) {
  return CreerActionDeSuiviDansListe(libelle, code, ordre, 0);
}
bool CreerActionDeSuiviDansListe(std::string_view libelle, std::string_view code, int32_t ordre, uint8_t envoi) {
  TAADS a{};
  a.Libelle.Ecrire(libelle.substr(0, 25));
  a.Code.Ecrire(code.substr(0, 5));
  a.Ordre = ordre;
  a.Envoi = envoi;
  // Ident is still 0 at this point. A label already in the same list makes the creation fail on
  // key 2.
  return TableActionDeSuivi().Creer(OctetsArticle(a));
}
int16_t ChampOrdreActionDeSuivi() { return CADS::Ordre; }

bool ModifierLibelleActionDeSuivi(std::string_view libelle) {
  return TableActionDeSuivi().ModifierTexte(CADS::Libelle, libelle.substr(0, 25), 0x0201);
}
bool ModifierOrdreActionDeSuivi(int32_t ordre) {
  TTableDomaine& t = TableActionDeSuivi();
  // Without an open table or a current action there is no record to write, and the answer is
  // false.
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return false;
  // The order goes straight into the current record, which ModifierXi then writes. Success needs
  // both its result and a zero StatutXi.
  ActionDeSuiviCourante().Ordre = ordre;
  return ModifierXi(t.Xi()) && StatutXi == 0;
}
bool ModifierCodeActionDeSuivi(std::string_view code) {
  return TableActionDeSuivi().ModifierTexte(CADS::Code, code.substr(0, 5), 0x0204);
}

bool RechercherActionDeSuiviParLibelle(std::string_view libelle, uint8_t envoi) {
  // Key 2 reads only the label and the list, so the other fields can stay zero. The cut to 25
  // matches the one at creation: a label of 30 characters finds the action that was stored from
  // it.
  TAADS modele{};
  modele.Libelle.Ecrire(libelle.substr(0, 25));
  modele.Envoi = envoi;
  return TableActionDeSuivi().Rechercher(CLE_LIBELLE_ENVOI, OctetsArticle(modele));
}

uint32_t DonnerActionDeSuiviCourrier() {
  // Two labels are accepted, the default one and a second translated text; whichever matching
  // action has the first record wins.
  return PremiereActionDeLibelle({LibelleParDefaut(ACTIONS_PAR_DEFAUT[RANG_COURRIER]),
                                  TraduireCleOuDefaut("KorActionDeSuiviCourrier2", "Lettre")});
}
uint32_t DonnerActionSMSDeSuivi() { return PremiereActionDeLibelle({LibelleParDefaut(ACTIONS_PAR_DEFAUT[RANG_SMS])}); }

TIconeActionDeSuivi DonnerIconeActionDeSuivi() {
  const std::string libelle = ActionDeSuiviCourante().Libelle.Lire();
  if (libelle.empty()) return TIconeActionDeSuivi::Vide;
  // The exact comparison matters: with the default texts, "Fax" gets its image while "fax" falls
  // through to the code.
  for (const TActionParDefaut& a : ACTIONS_PAR_DEFAUT)
    if (libelle == LibelleParDefaut(a)) return a.Icone;
  return TIconeActionDeSuivi::Code;
}

uint32_t DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi icone, uint8_t envoi) {
  TTableDomaine& t = TableActionDeSuivi();
  if (t.Xi() == nullptr) return 0;
  // The search below changes the current action. The number is read into the return value before
  // `position` is destroyed.
  TTableDomaine::TPosition position(t);
  // Vide and Code belong to no default row, so they give 0.
  for (const TActionParDefaut& a : ACTIONS_PAR_DEFAUT)
    if (a.Icone == icone) return RechercherActionDeSuiviParLibelle(LibelleParDefaut(a), envoi) ? t.NumeroCourant() : 0;
  return 0;
}

bool EstActionDeSuiviParDefaut() {
  const std::string libelle = ActionDeSuiviCourante().Libelle.Lire();
  for (const TActionParDefaut& a : ACTIONS_PAR_DEFAUT)
    if (libelle == LibelleParDefaut(a)) return true;
  return false;
}

bool EstActionDeSuiviUtilisee() {
  const uint32_t action = TableActionDeSuivi().NumeroCourant();
  // Without the test for 0, a follow-up whose ActionEnvoi is 0 would count as a use. Reception
  // actions are not looked at.
  return action != 0 && ParcourirSuivis([action] { return SuiviCourant().ActionEnvoi == action; });
}
// A default action is protected even when unused, for as long as it keeps its exact default label.
bool EstActionDeSuiviProtegee() { return EstActionDeSuiviUtilisee() || EstActionDeSuiviParDefaut(); }

void ImporterActionDeSuivi(const TAADS& autre, uint32_t identifiant, TTranslateurCle& translateur) {
  TTableDomaine& t = TableActionDeSuivi();
  if (t.Xi() == nullptr) return;
  // The whole foreign record serves as the search model, but key 2 compares just its label and
  // list, so its ident and order there don't matter.
  if (!t.Rechercher(CLE_LIBELLE_ENVOI, OctetsArticle(autre))) {
    // The order: one more than the record the search stopped on (1 when none).
    const uint32_t arret = t.RechercherDepuis(CLE_LIBELLE_ENVOI, OctetsArticle(autre)) ? t.NumeroCourant() : 0;
    // If the search stopped on record 7, the new action gets order 8. It is created in list 0,
    // then takes the foreign record's list.
    if (CreerActionDeSuivi(autre.Libelle.Lire(), autre.Code.Lire(), int32_t(arret + 1)))
      ModifierEnvoiActionDeSuivi(autre.Envoi);
    else
      return;
  }
  // Reached with the matched or newly created action current; a failed creation has already
  // returned, leaving no translation for that record.
  translateur.AjouterTraduction(".ADS", identifiant, t.NumeroCourant());
}

}  // namespace korvale
