/*
 * Holds the web settings in an in-memory table that is filled in two passes: the declarations of
 * PARAMETRES first, then the overrides of "Client.cfg", which can change a declared value but
 * cannot add a setting. Reads and changes go through Rechercher, which leaves the record it finds
 * in the table's record buffer, at the start of table_. That buffer is shared state: the next
 * search overwrites it, so a value has to be copied out before another name is looked up.
 */
#include "web/settings/KorParametreRadirirHTTP.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/text/ModulesRessources.h"
#include "web/tables/ChampsWeb.h"

namespace korvale {

namespace {
struct TDeclarationParametre {
  const char *Nom;
  uint8_t Type;
  const char *Defaut, *Version;
};
// Declared in this order.
constexpr TDeclarationParametre PARAMETRES[] = {
    {"PublierProfesseur", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"PublierParent", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"PublierEleve", PARAMETRE_BOOLEEN, "false", "8.0.0.0"},
    {"PublierEntreprise", PARAMETRE_BOOLEEN, "false", "8.0.0.0"},
    {"PublierAcademie", PARAMETRE_BOOLEEN, "false", "9.0.0.0"},
    {"PublierPageCommune", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"Port", PARAMETRE_TEXTE, "80", "7.0.0.0"},
    {"BloquerCache", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"AutoPublication", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"Iconifier", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"PublierProfesseurWS", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"PublierParentWS", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"PublierEleveWS", PARAMETRE_BOOLEEN, "true", "8.0.0.0"},
    {"QuarantaineIPSuspecte", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"DureeQuarantaineIPSuspecte", PARAMETRE_CARDINAL, "0", "7.0.0.0"},
    {"QuarantaineProxySuspect", PARAMETRE_BOOLEEN, "true", "7.0.0.0"},
    {"ConserverFichierSaisie", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"PortWS", PARAMETRE_TEXTE, "8080", "7.0.0.0"},
    {"AdresseIpEntranteWS", PARAMETRE_TEXTE, "", "7.0.0.0"},
    {"PublierPourENT", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"IPPublique", PARAMETRE_TEXTE, "", "7.0.0.0"},
    {"PortIPPublique", PARAMETRE_TEXTE, "", "7.0.2.0"},
    {"LogTotalWebService", PARAMETRE_BOOLEEN, "false", "7.0.0.0"},
    {"Activer_SSO_CAS", PARAMETRE_BOOLEEN, "false", "10.0.1.0"},
    {"Activer_Logs_CAS", PARAMETRE_BOOLEEN, "true", "10.0.1.0"},
    {"Activer_Logs_EchecsUniquement_CAS", PARAMETRE_BOOLEEN, "false", "10.0.1.0"},
    {"TypeIdentifiantResponsable", PARAMETRE_TEXTE, "Nom + Pr\xE9nom + Code INE", "8.0.0.0"},
    {"TypeIdentifiantProfesseur", PARAMETRE_TEXTE, "NUMEN", "8.0.0.0"},
    {"TypeIdentifiantEleve", PARAMETRE_TEXTE, "Code INE", "8.0.0.0"},
    {"DesactivationCryptageSSO", PARAMETRE_BOOLEEN, "false", "10.0.1.0"},
};

// The text before the first tab, the rest after it (no tab: an empty field, the whole text).
std::string_view Couper(std::string_view& reste) {
  // "Port\tstring" gives "Port" and leaves "string" in reste. Without a tab reste stays whole, so
  // on a line with too few tabs the later fields come out empty.
  const size_t tab = reste.find('\t');
  if (tab == std::string_view::npos) return {};
  const std::string_view champ = reste.substr(0, tab);
  reste.remove_prefix(tab + 1);
  return champ;
}

std::unique_ptr<TParametresRadirirHTTP>& ParametresDuProgramme() {
  static std::unique_ptr<TParametresRadirirHTTP> instance;
  return instance;
}
}  // namespace

TParametresRadirirHTTP::TParametresRadirirHTTP() {
  CreerTableParametres();
  DeclarerParametresParDefaut();
  ChargerClientCfg();
}

TParametresRadirirHTTP::~TParametresRadirirHTTP() { DetruireTableParametres(); }

void TParametresRadirirHTTP::CreerTableParametres() {
  // Frees an earlier table first, so that calling this again does not leak it.
  DetruireTableParametres();
  CreerXi(table_, 0, sizeof(TArticleParametreHTTP), 1);
  DefinirCleXi(table_, 1, 1, true);
  // The segment covers the whole Nom field, 41 bytes: the length byte and up to 40 characters.
  DefinirSegmentCleXi(table_, 1, 1, table_ + offsetof(TArticleParametreHTTP, Nom), 41, web::ComparerChainesCourtes);
}

void TParametresRadirirHTTP::DetruireTableParametres() {
  if (table_ != nullptr) DetruireXi(table_);
}

void TParametresRadirirHTTP::DeclarerParametresParDefaut() {
  for (const TDeclarationParametre& p : PARAMETRES) DeclarerParametreHTTP(p.Nom, p.Type, p.Defaut, p.Version);
}

bool TParametresRadirirHTTP::DeclarerParametreHTTP(std::string_view nom, uint8_t type, std::string_view valeur,
                                                   std::string_view version) {
  // Zeroed first, so the bytes after each short text are the same in every record.
  TArticleParametreHTTP a{};
  a.Nom.Ecrire(nom);
  a.Type = type;
  a.Valeur.Ecrire(valeur);
  a.Version.Ecrire(version);
  // Key 1 is unique, so adding a name already present fails and gives 0, which becomes false.
  return AjouterDepuisXi(table_, &a) != 0;
}

// Although const, this overwrites the table's record buffer. On true the buffer holds the record
// found, which callers then read through table_; on false its content must not be used.
bool TParametresRadirirHTTP::Rechercher(std::string_view nom) const {
  auto& a = *reinterpret_cast<TArticleParametreHTTP*>(table_);
  std::memset(table_, 0, sizeof a);
  a.Nom.Ecrire(nom);
  // Read back from the field, so a name longer than 40 characters is compared in its cut form, as
  // it was stored. The copy is needed because the search may replace the buffer.
  const std::string cherche = a.Nom.Lire();
  RechercherXi(table_, 1);
  // The name is checked as well as the status, so a neighbouring record is not taken for the one
  // asked for.
  return StatutXi == 1 && a.Nom.Lire() == cherche;
}

bool TParametresRadirirHTTP::ModifierParametreHTTP(std::string_view nom, uint8_t type, std::string_view valeur,
                                                   std::string_view version) {
  // The search comes first because it loads the record that the lines below compare and change.
  if (!Rechercher(nom)) return false;
  auto& a = *reinterpret_cast<TArticleParametreHTTP*>(table_);
  TTexteCourt<20> v{};
  // Version and value pass through fields of the record's own sizes, so an overlong text is
  // compared as it would be stored.
  v.Ecrire(version);
  TTexteCourt<255> nouvelle{};
  nouvelle.Ecrire(valeur);
  // An equal value also returns false: setting "Port" to "80" over its default "80" writes
  // nothing.
  if (a.Type != type || a.Version.Lire() != v.Lire() || a.Valeur.Lire() == nouvelle.Lire()) return false;
  a.Valeur = nouvelle;
  return ModifierXi(table_);
}

bool TParametresRadirirHTTP::EstParametreHTTPVrai(std::string_view nom) const {
  if (!Rechercher(nom)) return false;
  const auto& a = *reinterpret_cast<const TArticleParametreHTTP*>(table_);
  const std::string valeur = a.Valeur.Lire();
  // Case counts: "True" or "TRUE" is stored as given but reads as false here. A text or cardinal
  // setting holding "1" is false too.
  return a.Type == PARAMETRE_BOOLEEN && (valeur == "1" || valeur == "true");
}

std::string TParametresRadirirHTTP::DonnerValeurParametreHTTP(std::string_view nom) const {
  return Rechercher(nom) ? reinterpret_cast<const TArticleParametreHTTP*>(table_)->Valeur.Lire() : std::string();
}

uint8_t TParametresRadirirHTTP::DonnerTypeParametreHTTP(std::string_view texte) {
  std::string t(texte);
  // The unsigned char parameter matters: tolower is undefined for negative values, which accented
  // bytes would give where char is signed.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (t == "boolean") return PARAMETRE_BOOLEEN;
  if (t == "cardinal") return PARAMETRE_CARDINAL;
  if (t == "string") return PARAMETRE_TEXTE;
  // No entry of PARAMETRES has type 0, so a line with an unknown type matches none of them.
  return 0;
}

void TParametresRadirirHTTP::AppliquerClientCfg(std::string_view contenu) {
  while (!contenu.empty()) {
    const size_t fin = contenu.find('\n');
    // On a last line without a line feed fin is npos, and substr then takes all that remains.
    std::string_view ligne = contenu.substr(0, fin);
    contenu.remove_prefix(fin == std::string_view::npos ? contenu.size() : fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.empty()) continue;
    const std::string_view nom = Couper(ligne);
    const std::string_view type = Couper(ligne);
    const std::string_view version = Couper(ligne);
    ModifierParametreHTTP(nom, DonnerTypeParametreHTTP(type), ligne, version);
  }
}

void TParametresRadirirHTTP::ChargerClientCfg() {
  const std::string chemin = DonnerRepertoireProgramme() + "Client.cfg";
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(chemin, erreur);
  // An absent file also ends here through the error code, and the declared defaults stand.
  if (erreur || taille > TAILLE_MAXIMALE_CLIENT_CFG) return;
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return;
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  AppliquerClientCfg(contenu);
}

void InitialiserParametresRadirirHTTP() {
  if (!ParametresDuProgramme()) ParametresDuProgramme() = std::make_unique<TParametresRadirirHTTP>();
}
void FinaliserParametresRadirirHTTP() { ParametresDuProgramme().reset(); }
TParametresRadirirHTTP& ParametresRadirirHTTP() {
  // Creates the object when needed, so the dereference below is never null, even after
  // FinaliserParametresRadirirHTTP.
  InitialiserParametresRadirirHTTP();
  return *ParametresDuProgramme();
}

}  // namespace korvale
