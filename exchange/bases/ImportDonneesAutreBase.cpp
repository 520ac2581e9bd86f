/*
 * Loads a second base from a file under a free base index and copies chosen tables of it into the
 * current base. The common importer loads that base, then the derived class's step runs
 * ImporterTables, which walks the tables in domain order and passes each record, copied out of the
 * other base, to ImporterArticleAutreBase. Reading and writing both depend on the current base
 * index, so the other base is made current only for short scopes that end before anything is
 * written. One derived importer brings in value lists and reports what was added; the other brings
 * in absences and lateness, after checking that both bases share the same calendar and time grid.
 * Tables must be declared and selected before the import starts, since others are skipped.
 */
#include "exchange/bases/ImportDonneesAutreBase.h"

#include <algorithm>
#include <cstring>

#include "database/xi/Xi.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/structure/TableDomaine.h"
#include "exchange/national/ImportAbsencesAutreBase.h"
#include "network/transport/HorlogeTransport.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/NetBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "server/ApplicationNetlib.h"

namespace korvale {

// ---- The other base under a free index ----

TBaseAutreImport::TBaseAutreImport() = default;

// The data are released while this base's index is current, and the slot is given up only
// afterwards. The final pop matters only when Charger was left by an exception between its push
// and its pop; after a normal return empile_ is already false.
TBaseAutreImport::~TBaseAutreImport() {
  try {
    if (base_ != nullptr) {
      TIndiceBaseTemporaire indice(indice_);
      base_->LibererDonnees();
    }
    if (indice_ > 0 && ExisteNetBase(indice_))
      if (TErreur* erreur = LibererNetBase(indice_)) erreur->Free();
  } catch (...) {
    // Releasing must not stop the caller's own way out; the slot is freed below in any case.
  }
  if (empile_) DepilerIndiceBase();
}

// The search starts at 1, so index 0 is never taken. On a normal return the caller's base is
// current again, whatever the result, and the loaded base is reached through its index.
bool TBaseAutreImport::Charger(const std::string& nomFichier) {
  // The first index past the open bases that holds no base.
  for (int32_t i = 1; i < NOMBRE_BASES && indice_ < 0; ++i)
    if (DonnerNetBaseKor(i) == nullptr && !ExisteNetBase(i)) indice_ = i;
  // Nothing has been pushed yet, so the destructor has no index to pop.
  if (indice_ < 0) return false;
  EmpilerIndiceBase();
  empile_ = true;
  ModifierIndiceBaseCourante(indice_);
  base_ = DonnerNetBase(indice_);
  bool lu = false;
  if (base_ != nullptr) {
    TGestionnaireFichier* gestionnaire = new TGestionnaireFichierBaseAuxiliaire(nomFichier, base_);
    try {
      lu = gestionnaire->OuvrirBase(false);
    } catch (...) {
      // The manager is a raw pointer and has to be freed on this path too. The rethrow skips the
      // pop below; empile_ is still true, so the destructor restores the index.
      gestionnaire->Free();
      throw;
    }
    gestionnaire->Free();
  }
  DepilerIndiceBase();
  empile_ = false;
  return lu;
}

// ---- The common importer ----

namespace {
// Puts a pointer back to null on the way out.
template <class T>
struct TRemiseANull {
  // A reference to the pointer itself, so that the importer's own member is cleared and not a copy
  // of it.
  T*& pointeur;
  ~TRemiseANull() { pointeur = nullptr; }
};

TTableDomaine* TableDeNom(const std::string& nom) {
  for (TTableDomaine* t : TablesDomaineEnregistrees())
    if (t->Nom() == nom) return t;
  return nullptr;
}
}  // namespace

// The loaded base lives on this call's stack and source_ is valid only during the call. The guard
// is declared after the base, so source_ is null again before the base is released, also when
// Traiter throws.
bool TImportateurDonneesAutreBase::Importer(const std::string& nomFichier) {
  TBaseAutreImport source;
  source_ = &source;
  TRemiseANull<TBaseAutreImport> remise{source_};
  if (!source.Charger(nomFichier)) return false;
  nomFichier_ = nomFichier;
  Traiter();
  return true;
}

// Counts in the current base. A table whose description has a counter (index 0 or more) answers
// with that counter when it is not zero; otherwise the table's own count is used. An unknown table
// or one the base does not hold gives 0.
uint32_t TImportateurDonneesAutreBase::DonnerNombreArticles(const std::string& nom) {
  const TTableDomaine* t = TableDeNom(nom);
  if (t == nullptr || t->Xi() == nullptr) return 0;
  const int16_t compteur = t->Description().Compteur;
  if (compteur >= 0) {
    const int32_t valeur = DonnerInfosBase(IndiceBaseCourante()).Compteurs[size_t(compteur)];
    if (valeur != 0) return uint32_t(valeur);
  }
  return t->Nombre();
}

bool TImportateurDonneesAutreBase::Enregistrer() { return TGestionnaireFichier::EnregistrerBaseCourante(); }

// Takes only what is declared at the time of the call, so it must follow the DeclarerTable calls.
void TImportateurDonneesAutreBase::SelectionnerTout() {
  for (const auto& [nom, declaration] : declarations_) Selection.insert(nom);
}

// The key is the table's name, which ImporterTables looks up; declaring the same name again
// replaces the first entry.
void TImportateurDonneesAutreBase::DeclarerTable(const std::string& nom, const std::string& extension,
                                                 const std::string& libelle, const std::string& code) {
  declarations_[nom] = TInfosImportationDonneeTable{extension, libelle, code};
}

// One key translator and one context serve the whole run, so that what one table's import leaves
// there is available to the tables after it. The context is local: contexte_ goes back to null on
// exit and the open absences are copied out at the end, staying empty if a table throws.
void TImportateurDonneesAutreBase::ImporterTables() {
  TTranslateurCle translateur;
  TImportateurAutreBase contexte{forme_, translateur};
  contexte_ = &contexte;
  TRemiseANull<TImportateurAutreBase> remise{contexte_};
  absencesOuvertes_.clear();
  // The other base holds its tables in the domain order: a table comes after those it names.
  for (const TEntreeTableDomaine& entree : ORDRE_TABLES_DOMAINE) {
    // The table is found by extension, but selection and declaration go by name, and the two can
    // differ, as with BULLETIN and .BUL.
    TTableDomaine* table = DonnerTableDomaine(entree.Extension);
    if (table == nullptr) continue;
    const std::string nom = table->Nom();
    const auto declaration = declarations_.find(nom);
    if (!Selection.contains(nom) || declaration == declarations_.end()) continue;
    {
      // Whether the table is held depends on the current base, so the test runs under the other
      // base's index. The scope closes before ImporterTable, which must write to the receiving
      // base.
      TIndiceBaseTemporaire autre(source_->Indice());
      if (table->Xi() == nullptr) continue;  // the other base does not hold it
    }
    ImporterTable(*table, declaration->second);
  }
  absencesOuvertes_ = contexte.AbsencesOuvertes;
}

// Works in two passes: every record is first copied while the other base is current, then imported
// once the receiving base is current again. The copies lie end to end in ascending record number;
// with records of 40 bytes, three records take 120 bytes and the third starts at byte 80. A record
// that could not be copied gets number 0 and is skipped in the second pass.
void TImportateurDonneesAutreBase::ParcourirTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration) {
  const size_t taille = table.Description().TailleMemoire;
  std::vector<uint32_t> numeros;
  std::vector<uint8_t> articles;
  {
    // Copies of the other base's records, read while that base is current.
    TIndiceBaseTemporaire autre(source_->Indice());
    numeros = table.Numeros();
    std::sort(numeros.begin(), numeros.end());
    articles.resize(numeros.size() * taille);
    for (size_t i = 0; i < numeros.size(); ++i)
      if (!CopierArticleXi(table.Xi(), numeros[i], articles.data() + i * taille)) numeros[i] = 0;
  }
  std::vector<uint8_t> tampon(taille);
  for (size_t i = 0; i < numeros.size(); ++i) {
    if (numeros[i] == 0) continue;
    std::memcpy(tampon.data(), articles.data() + i * taille, taille);  // each operation gets its own copy
    ImporterArticleAutreBase(declaration.Extension, tampon.data(), numeros[i], *contexte_);
  }
}

// ---- The value lists ----

namespace {
struct TTableListe {
  const char* Nom;
  const char* Extension;
  const char* Libelle;  // translation key; empty: no report line
  const char* Code;     // journal code; empty: none
  // With 0 no box brings the table in; it is imported only if the caller puts its name in
  // Selection directly.
  uint8_t Cases;        // the boxes whose selection holds it
};
// In declaration order.
constexpr TTableListe TABLES_LISTES[] = {
    {".OPT", ".OPT", "KorImportDonneesD1AutreBaseOptionsImport", "", CLV_Orientation},
    {".ZON", ".ZON", "KorImportDonneesD1AutreBaseZonesImport", "", CLV_Orientation},
    {".ETC", ".ETC", "KorImportDonneesD1AutreBaseEtablissementAccueilsImport", "", CLV_Orientation},
    {".ORI", ".ORI", "KorImportDonneesD1AutreBaseOrientationsImport", "99", CLV_Orientation},
    {".SAC", ".SAC", "KorImportDonneesD1AutreBaseSecteurDActiviteImport", "", CLV_Orientation},
    {".SPE", ".SPE", "KorImportDonneesD1AutreBaseSpecialitesImport", "", CLV_Orientation},
    {".LV1", ".LV1", "KorImportDonneesD1AutreBaseLV1sImport", "", CLV_Orientation},
    {".NIV", ".NIV", "", "", 0},
    {".NAT", ".NAT", "KorImportDonneesD1AutreBaseNaturesImport", "", 0},
    {".ROE", ".ROE", "", "", CLV_Orientation},
    {".REL", ".REL", "", "", CLV_Orientation},
    {".RSE", ".RSE", "", "", CLV_Orientation},
    {".RSO", ".RSO", "", "", CLV_Orientation},
    {".RON", ".RON", "", "", CLV_Orientation},
    {"BULLETIN", ".BUL", "KorImportDonneesD1AutreBaseBulletinsImport", "66", CLV_Bulletin},
    {".MOS", ".MOS", "KorImportDonneesD1AutreBaseMotifsAbsencesImport", "1010", CLV_MotifAbsence},
    {".MOR", ".MOR", "KorImportDonneesD1AutreBaseMotifsRetardsImport", "", CLV_MotifAbsence},
    {".FGN", ".FGN", "KorImportDonneesD1AutreBaseFamilleGeneriquesImport", "", CLV_Appreciations},
    {".AGN", ".AGN", "KorImportDonneesD1AutreBaseAppreciationGeneriquesImport", "1111", CLV_Appreciations},
    {".ODO", ".ODO", "KorImportDonneesD1AutreBaseMotifPunitionSanctionVSImport", "1111", CLV_MotifPunitionSanction},
    {".STY", ".STY", "KorImportDonneesD1AutreBaseSMSTypeVSImport", "1111", CLV_SMSType},
    {".IAL", ".IAL", "KorImportDonneesD1AutreBaseInternetAlimentImport", "1111", CLV_InternetAliment},
};

// The journal entry of an import (family 0), dated now.
void Journaliser(const std::string& code) { AjouterInformationBase(0, code, HorlogeMuraleSysteme().Maintenant()); }
}  // namespace

TImportateurDonneesListesValeurs::TImportateurDonneesListesValeurs()
    : TImportateurDonneesAutreBase(TFormeImportateur::ListesValeurs) {
  DeclarerTables();
}

void TImportateurDonneesListesValeurs::DeclarerTables() {
  for (const TTableListe& t : TABLES_LISTES) DeclarerTable(t.Nom, t.Extension, t.Libelle, t.Code);
}

// A table is taken as soon as it shares one bit with the argument, so several boxes give the union
// of their tables.
std::set<std::string> TImportateurDonneesListesValeurs::SelectionDesCases(uint8_t cases) {
  std::set<std::string> selection;
  for (const TTableListe& t : TABLES_LISTES)
    if ((t.Cases & cases) != 0) selection.insert(t.Nom);
  return selection;
}

// The report counts the growth of the table: 12 records before and 15 after give a line starting
// with 3, and records merged into existing ones do not show. Leaving when there is no growth also
// keeps the unsigned subtraction from wrapping.
void TImportateurDonneesListesValeurs::ImporterTable(TTableDomaine& table, const TInfosImportationDonneeTable& declaration) {
  const uint32_t avant = table.Xi() != nullptr ? table.Nombre() : 0;
  ParcourirTable(table, declaration);
  const uint32_t apres = table.Xi() != nullptr ? table.Nombre() : 0;
  if (apres <= avant) return;
  if (!declaration.Libelle.empty())
    Rapport += std::to_string(apres - avant) + " " + Traduire(declaration.Libelle) + "\r\n";
  if (!declaration.Code.empty()) Journaliser(declaration.Code);
}

// Rapport serves as the message and as the sign that something came in: the base is saved only
// when it has a line.
void TImportateurDonneesListesValeurs::Traiter() {
  Rapport.clear();
  ImporterTables();
  if (Rapport.empty()) {
    AfficherMessage(true, Traduire("KorImportDonneesD1AutreBaseAucuneDonneeImportee"), "", kmInformation, bmOk);
    return;
  }
  Rapport += "  " + Traduire("KorImportDonneesD1AutreBaseImportesImport");
  AfficherMessage(true, Rapport, "", kmInformation, bmOk);
  Enregistrer();
}

namespace {
// Keeps the table positions of the current base across an import.
struct TPositionsBaseGardees {
  // Held as an object so that the positions are restored on every way out, exceptions included.
  TPositionsBaseGardees() { EmpilerPositionsBase(); }
  ~TPositionsBaseGardees() { DepilerPositionsBase(); }
};
}  // namespace

bool ImporterListesValeurs(const std::string& nomFichier, const std::set<std::string>& selection) {
  TImportateurDonneesListesValeurs importateur;
  TPositionsBaseGardees positions;
  importateur.Selection = selection;
  return importateur.Importer(nomFichier);
}

// ---- Absences and lateness ----

TImportateurDonneesAbsencesRetards::TImportateurDonneesAbsencesRetards()
    : TImportateurDonneesAutreBase(TFormeImportateur::AbsencesRetards) {
  DeclarerTables();
}

// No labels or journal codes are given, because this importer reports totals from Traiter instead
// of one line per table. The order of the list has no effect, as ImporterTables follows the domain
// order.
void TImportateurDonneesAbsencesRetards::DeclarerTables() {
  for (const char* e : {".ABE", ".MOS", ".RET", ".MOR", ".LTY", ".STY", ".SMS", ".DIS", ".MAT", ".ELE", ".SUI", ".ADS",
                        ".AGE", ".CLA", ".GRO", ".COU"})
    DeclarerTable(e, e);
  SelectionnerTout();
}

void TImportateurDonneesAbsencesRetards::ImporterTable(TTableDomaine& table,
                                                       const TInfosImportationDonneeTable& declaration) {
  ParcourirTable(table, declaration);
}

namespace {
// Only start and end dates are kept, so holidays that differ in other fields still compare equal.
// A base without the table gives an empty list, the same as a base with no holidays.
std::vector<std::pair<TDateTime, TDateTime>> JoursFeriesDeBase(int32_t indice) {
  TIndiceBaseTemporaire base(indice);
  std::vector<std::pair<TDateTime, TDateTime>> jours;
  const TTableDomaine& t = TableJourFerie();
  if (t.Xi() == nullptr) return jours;
  for (uint32_t numero : t.Numeros(2)) {
    const TArticleJourFerie j = CopieArticle<TArticleJourFerie>(t, numero);
    jours.emplace_back(j.Debut, j.Fin);
  }
  return jours;
}

// Gives 0 when the base has no first entry, so two such bases agree.
double PremiereHeure(int32_t indice) {
  const TEntreeHeurePlace* premiere = EntreeHeurePlace(0, false, indice);
  return premiere != nullptr ? premiere->Heure : 0;
}
}  // namespace

// The lists are compared position by position: the same number of holidays, with the same dates in
// the same order.
bool TImportateurDonneesAbsencesRetards::ComparerJoursFeries() const {
  return JoursFeriesDeBase(IndiceSource()) == JoursFeriesDeBase(IndiceBaseCourante());
}

// Every difference sets its own bit and the checks go on, so the caller gets all of them at once:
// a different school year start and different holidays give 0x04 + 0x08 = 0x0C. It reads the other
// base and so works only while Importer has it loaded.
bool TImportateurDonneesAbsencesRetards::VerifierBases() {
  Drapeaux = 0;
  const int32_t source = IndiceSource(), courante = IndiceBaseCourante();
  const TParametresBase& a = ParametresBase(source);
  const TParametresBase& b = ParametresBase(courante);
  if (LireNumeroInfosBase(DonnerInfosBase(source)) != LireNumeroInfosBase(DonnerInfosBase(courante))) Drapeaux |= 0x200;
  if (a.DebutAnneeScolaire != b.DebutAnneeScolaire) Drapeaux |= 0x04;
  if (!std::equal(std::begin(a.DemiJourneesOuvrees), std::end(a.DemiJourneesOuvrees), std::begin(b.DemiJourneesOuvrees)))
    Drapeaux |= 0x10;
  if (!std::equal(std::begin(a.JoursOuvres), std::end(a.JoursOuvres), std::begin(b.JoursOuvres))) Drapeaux |= 0x20;
  if (a.GrilleHoraire.PremierePlaceApresMidi != b.GrilleHoraire.PremierePlaceApresMidi) Drapeaux |= 0x01;
  if (a.GrilleHoraire.PlacesParHeure != b.GrilleHoraire.PlacesParHeure) Drapeaux |= 0x80;
  if (a.GrilleHoraire.HeuresParJour != b.GrilleHoraire.HeuresParJour) Drapeaux |= 0x40;
  if (PremiereHeure(source) != PremiereHeure(courante)) Drapeaux |= 0x02;
  if (!ComparerJoursFeries()) Drapeaux |= 0x08;
  return Drapeaux == 0;
}

// Incompatible bases stop here, before anything is imported or saved. Otherwise the order matters:
// counts are taken before the import, the open absences exist only once ImporterTables has ended,
// and the calendar adjustment comes before the final counts and the save, so both include its
// effect.
void TImportateurDonneesAbsencesRetards::Traiter() {
  Bilan.clear();
  if (!VerifierBases()) {
    VerifierCompatibilite(Drapeaux);
    return;
  }
  const uint32_t absences = DonnerNombreArticles(".ABE"), retards = DonnerNombreArticles(".RET"),
                 dispenses = DonnerNombreArticles(".DIS");
  ImporterTables();
  ProposerFermetureAbsencesOuvertes(AbsencesOuvertes(), NomFichier(),
                                    Traduire("KorFichierDesAbsencesOuvertesOntEteImportees"));
  AjusterAbsencesAuCalendrier(false);
  Journaliser("2");
  TBilanAutreBase bilan;
  // A net change: the unsigned difference is turned into a signed number, so a count going from
  // 100 to 98 gives -2.
  bilan.Absences = int32_t(DonnerNombreArticles(".ABE") - absences);
  bilan.Retards = int32_t(DonnerNombreArticles(".RET") - retards);
  bilan.Dispenses = int32_t(DonnerNombreArticles(".DIS") - dispenses);
  Bilan = DonnerBilanAutreBase(bilan);
  AfficherMessage(true, Bilan, "", kmInformation, bmOk);
  Enregistrer();
}

// False means only that the file could not be loaded; a refusal by VerifierBases still returns
// true.
bool ImporterAbsencesRetardsAutreBase(const std::string& nomFichier) {
  TImportateurDonneesAbsencesRetards importateur;
  TPositionsBaseGardees positions;
  return importateur.Importer(nomFichier);
}

}  // namespace korvale
