/*
 * Declares the table of transcript templates, answers what a class's template says, and builds the
 * rows of the transcript screen. The template part works through the table's current record: a
 * search or class lookup positions it, and the read or write that follows uses that position. The
 * screen part fills a summary supplied by its caller through `DefinirResumeReleve`, which has to
 * come first, since without it the row functions do nothing. `ConstruireLignesReleve` then
 * computes the service's figures, adds one row per student and, if the class's template asks for
 * it, per sub-service, measures the appreciations on request and sorts. Position guards put the
 * tables back where the caller had them.
 */
#include "domain/grades/KorMaquetteReleve.h"

#include <algorithm>
#include <tuple>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "users/DroitsSession.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"

namespace korvale {

#define CHAMPS_MAQUETTE_RELEVE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Options, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampMaquetteReleve, TArticleMaquetteReleve, CHAMPS_MAQUETTE_RELEVE)
#undef CHAMPS_MAQUETTE_RELEVE

namespace {
using AMrq = TArticleMaquetteReleve;
// The number `Rechercher` expects for the label key, not an index into `CLES_MAQUETTE_RELEVE`,
// which has a single entry.
constexpr int32_t CLE_LIBELLE_MAQUETTE = 2;
constexpr size_t TAILLE_FICHIER_MAQUETTE = 44;

constexpr TDispositionFichier DISPOSITIONS_MAQUETTE_RELEVE[] = {{{}, TAILLE_FICHIER_MAQUETTE, {}}};
// Labels are compared without case, so a search by label also finds one that differs only in
// capitals.
constexpr TCleTable CLES_MAQUETTE_RELEVE[] = {{true, {KORVALE_SEGMENT(AMrq, Libelle, ComparerChainesSansCasse)}}};

// Writes the default options and no other byte, so the caller must hand over a record that is
// already cleared.
void InitialiserOctetsMaquetteReleve(uint8_t* octets) {
  std::copy(OPTIONS_MAQUETTE_RELEVE_DEFAUT.begin(), OPTIONS_MAQUETTE_RELEVE_DEFAUT.end(),
            reinterpret_cast<AMrq*>(octets)->Options);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MAQUETTE_RELEVE = {
    .Extension = ".MRQ", .Code = 7, .Compteur = 5, .TailleMemoire = sizeof(AMrq), .Champs = ChampMaquetteReleve::CHAMPS,
    .Dispositions = DISPOSITIONS_MAQUETTE_RELEVE, .Cles = CLES_MAQUETTE_RELEVE,
    .Initialiser = InitialiserOctetsMaquetteReleve, .CreerParDefaut = CreerArticlesParDefautMaquetteReleve,
    .Depuis = {9, 0, 0, 0}, .FichierProfesseur = TFichierProfesseur::Passes};
// Checks the description at compile time, so an inconsistent edit stops the build instead of
// failing when the table is registered.
static_assert(EstDescriptionValide(DESCRIPTION_MAQUETTE_RELEVE));

void InitialiserMaquetteReleve() {
  EnregistrerTableDomaine(DESCRIPTION_MAQUETTE_RELEVE);
  InitialiserOrdresMaquetteReleve();
  // The class unit reaches the standard template through this hook, so it needs no direct call
  // into this unit.
  CrochetsClasse().DonnerMaquetteReleveStandard.Installer("KorMaquetteReleve", DonnerMaquetteReleveStandard);
}

// On success the class's template has become the table's current record, and the three readers
// below rely on this by reading `MaquetteReleveCourante()` straight after. The former position is
// not restored. A class that can't be read, has no template, or names one that no longer exists
// gives false.
bool ClasseAvecMaquetteReleve(uint32_t classe) {
  TArticleClasse c{};
  if (!scolarite::TClasse::CopierArticle(classe, c) || c.Maquette == 0 || TableMaquetteReleve().Xi() == nullptr ||
      !TableMaquetteReleve().Existe(c.Maquette))
    return false;
  return LireArticleXi(TableMaquetteReleve().Xi(), c.Maquette);
}

void DonnerNomMaquetteReleveClasse(uint32_t classe, std::string& nom) {
  nom = ClasseAvecMaquetteReleve(classe) ? MaquetteReleveCourante().Libelle.Lire() : std::string();
}

// A class without a template answers 1, the same as a template with the portrait option set.
uint8_t DonnerReglageMaquetteReleveClasse(uint32_t classe) {
  return ClasseAvecMaquetteReleve(classe) ? MaquetteReleveCourante().Options[OptionOrientationPortrait] : 1;
}

uint8_t DonnerSecondReglageMaquetteReleveClasse(uint32_t classe) {
  return ClasseAvecMaquetteReleve(classe) ? MaquetteReleveCourante().Options[OptionAppliquerOrdreMatiereBulletin] : 0;
}

// Answers the first setting that is not 0. A class without a template counts as 1 and so ends the
// search: settings 0, none, 0 give 1. An empty list gives 0.
uint8_t DonnerReglageMaquetteReleveClasses(const std::vector<uint32_t>& classes) {
  for (uint32_t classe : classes)
    if (const uint8_t reglage = DonnerReglageMaquetteReleveClasse(classe)) return reglage;
  return 0;
}

KORVALE_DEFINIR_ALIAS(ALIAS_MAQUETTE_RELEVE, TableMaquetteReleve,
                      DESCRIPTION_MAQUETTE_RELEVE, ChampMaquetteReleve)

void InitialiserArticleMaquetteReleve(AMrq& article) {
  // The reset has to come first, because the second step fills in the options alone.
  article = AMrq{};
  InitialiserOctetsMaquetteReleve(reinterpret_cast<uint8_t*>(&article));
}

// Search, creation and comparison all use this one text, cut to 16 bytes like every label written
// here. A change of translation therefore changes which template counts as the standard one.
std::string NomMaquetteReleveStandard() { return std::string(Traduire("KorMaquetteReleveStandard")).substr(0, 16); }

bool EstMaquetteReleveStandard() {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && t.NumeroCourant() != 0 && MaquetteReleveCourante().Libelle.Lire() == NomMaquetteReleveStandard();
}

// Searches with a model record in which only the label matters. A match leaves the table on the
// record found, so a caller that must not move needs its own position guard.
bool RechercherMaquetteReleveStandard() {
  TTableDomaine& t = TableMaquetteReleve();
  if (t.Xi() == nullptr) return false;
  AMrq modele{};
  modele.Libelle.Ecrire(NomMaquetteReleveStandard());
  return t.Rechercher(CLE_LIBELLE_MAQUETTE, OctetsArticle(modele));
}

uint32_t DonnerMaquetteReleveStandard() {
  TTableDomaine& t = TableMaquetteReleve();
  TTableDomaine::TPosition position(t);
  // The number is read before the guard goes out of scope and restores the earlier position.
  return RechercherMaquetteReleveStandard() ? t.NumeroCourant() : 0;
}

bool CreerMaquetteReleve(std::string_view libelle) {
  uint32_t ident = 0;
  // The new number is known only once the order has run, so the callback picks it up from the
  // order; the table is then placed on the new template for the caller.
  const bool ok = ExecuterOrdreKorValeEtLire<TOrdreCreerMaquetteReleve>(
      [&ident](TOrdreCreerMaquetteReleve& o) { ident = o.IdentMaquetteReleve(); }, std::string(libelle.substr(0, 16)));
  return ok && RechercherMaquetteReleve(ident);
}

bool SupprimerMaquetteReleveCourante() {
  const TTableDomaine& t = TableMaquetteReleve();
  return !ExecuterOrdreKorVale<TOrdreSupprimerMaquetteReleve>(t.Xi() != nullptr ? t.NumeroCourant() : 0u);
}

void CreerArticlesParDefautMaquetteReleve() {
  TTableDomaine::TPosition position(TableMaquetteReleve());
  // Creates the template only when the search fails, so calling this again adds no second one.
  if (!RechercherMaquetteReleveStandard()) CreerMaquetteReleve(NomMaquetteReleveStandard());
}

uint32_t DonnerNumeroMaquetteReleve(uint32_t numero) {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && numero != 0 ? t.DonnerIdent(numero) : 0;
}
std::string DonnerLibelleMaquetteReleveDe(uint32_t numero) {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && t.Existe(numero) ? CopieArticle<AMrq>(t, numero).Libelle.Lire() : std::string();
}

bool EcrireLibelleMaquetteReleve(std::string_view libelle) {
  return TableMaquetteReleve().ModifierTexte(ChampMaquetteReleve::Libelle, libelle.substr(0, 16), OP_MODIFIER_ARTICLE);
}
// Changes one option of the current template by writing back a full copy of the record, so the
// table must already be on the right template. An option number past the end is refused before the
// array is touched.
bool EcrireOptionMaquetteReleve(uint8_t option, bool valeur) {
  if (option >= NOMBRE_OPTIONS_MAQUETTE_RELEVE) return false;
  AMrq a = MaquetteReleveCourante();
  a.Options[option] = valeur ? 1 : 0;
  return TableMaquetteReleve().ModifierArticle(OctetsArticle(a), OP_MODIFIER_ARTICLE, false);
}

// ---------------------------------------------------------------- the screen's rows

namespace {
// Belongs to the caller, who must keep it alive while it is set here. The helpers in this
// namespace use it unchecked, so each public function that leads to them tests it for null first.
TResumeReleve* g_resume = nullptr;

// The record's position in key 2 of the table of `extension` (0 when none, or the table is not
// served); the table's position kept.
uint32_t PositionDansCle2(const char* extension, uint32_t numero) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  if (table == nullptr || table->Xi() == nullptr || numero == 0) return 0;
  TTableDomaine::TPosition position(*table);
  return LireArticleXi(table->Xi(), numero) ? DonnerPositionXi(table->Xi(), 2) : 0;
}
// The inverse of `PositionDansCle2`: gives the record number at a key position, or 0. Rows store
// positions, so this is how a row leads back to its student.
uint32_t NumeroAPositionCle2(const char* extension, uint32_t position) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  if (table == nullptr || table->Xi() == nullptr || position == 0) return 0;
  TTableDomaine::TPosition garde(*table);
  return PositionnerXi(table->Xi(), 2, position) ? table->NumeroCourant() : 0;
}

// Reads a copy by number instead of calling `ClasseAvecMaquetteReleve`, which would move the
// template table.
bool MaquetteParSousService(uint32_t classe) {
  const uint32_t maquette = DonnerMaquetteReleveClasse(classe);
  return maquette != 0 && TableMaquetteReleve().Existe(maquette) &&
         CopieArticle<AMrq>(TableMaquetteReleve(), maquette).Options[OptionAfficherAppreciationParSousService] != 0;
}

// The lines of the student's transcript appreciation in the row's service, class and period
// (kind 0): cut to the screen's maximum and measured by its editor, or one line without it.
uint32_t LignesAppreciation(TLigneReleve& ligne, uint32_t eleve, uint32_t periode, uint32_t minimum) {
  // Cleared before the search, so a row measured again doesn't keep the lines of an appreciation
  // that is gone.
  ligne.Appreciation.clear();
  TTableDomaine::TPosition position(TableAppreciation());
  if (!RechercherAppreciationService(ligne.Service, eleve, 0, periode, ligne.Classe)) return minimum;
  const std::string texte = AppreciationCourante().Texte.Lire();
  if (g_resume->Editeur == nullptr) {
    ligne.Appreciation.push_back(texte);
    return minimum;
  }
  ligne.Appreciation = g_resume->Editeur->Lignes(texte.substr(0, g_resume->LongueurMaxAppreciation));
  // With a minimum of 1, a text of three lines gives 3 and an empty result still gives 1.
  return std::max(minimum, uint32_t(ligne.Appreciation.size()));
}

// The row of the current student in `service` (its class `classe`).
void AjouterLigneReleve(uint32_t eleve, uint32_t service, bool parSousService) {
  TArticleService s{};
  if (!LireService(service, s)) return;
  TLigneReleve l;
  l.PositionEleve = PositionDansCle2(".ELE", eleve);
  l.Service = service;
  l.Classe = s.Classe;
  l.Principal = EstServicePrincipal(s) ? 1 : 0;
  if (!l.Principal) l.PositionSousMatiere = PositionDansCle2(".SSM", s.Matiere);
  TTableDomaine::TPosition pEleves(TableEleve());
  // The average below is given no student number: it works on the current record of the student
  // table, which must therefore be this student.
  LireArticleXi(TableEleve().Xi(), eleve);
  l.Moyenne = CalculerMoyennesEleveService(service, 0, s.Classe, true, true).Ponderee;
  TOptionsDevoirsDuService options;
  // Returning false keeps the walk going, so both counters cover the service's assignments to the
  // end.
  ParcourirDevoirsDuService(service, options, [&] {
    l.DevoirsNotes += EleveANoteReelleDuDevoir(eleve) ? 1 : 0;
    uint32_t classe = s.Classe;
    l.DevoirsAvecNote += EleveADesNotesDuDevoirDansClasse(eleve, &classe) ? 1 : 0;
    return false;
  });
  l.OptionService = s.Facultatif;
  const uint32_t professeur = DonnerProfesseurConnecte();
  // The administration (no teacher connected) writes every appreciation.
  const bool peut = professeur == 0 || PeutSaisirAppreciationService(service, professeur);
  const bool sousServiceOuLie = !l.Principal || s.Lien != 0;
  // An unlinked main service is editable on its own row unless it has sub-services and the
  // template works per sub-service; the text then goes on the sub-service rows. Sub-services and
  // linked services are editable only in that per-sub-service mode. In both cases the teacher also
  // needs the right to write.
  const bool principalSeul = l.Principal && s.Lien == 0 && (ListerSousServices(service).empty() || !parSousService);
  l.Modifiable = peut && (principalSeul || (sousServiceOuLie && parSousService)) ? 1 : 0;
  l.ParSousService = parSousService ? 1 : 0;
  // Stays 0 for the administration and for the class's head teacher; another teacher gets 1 when
  // `ProfesseurSansDroitAppreciationsClasse` answers 0.
  l.Droit = professeur == 0 || EstProfesseurPrincipalDeClasse(professeur, s.Classe)
                ? 0
                : (ProfesseurSansDroitAppreciationsClasse(professeur, false) == 0 ? 1 : 0);
  g_resume->Lignes.push_back(std::move(l));
}

// The rows of the students of `service` (a class service or a group's class part).
void AjouterLignesDuService(uint32_t service, const TDescriptionPeriode& periode) {
  TArticleService s{};
  if (!LireService(service, s)) return;
  const bool parSousService = EstServicePrincipal(s) && MaquetteParSousService(s.Classe);
  // Numbers are collected first and rows built afterwards, because building a row moves the
  // student table that this walk is reading.
  std::vector<uint32_t> eleves;
  ParcourirElevesDuService(service, periode.Debut, periode.Fin,
                           [&] { return eleves.push_back(TableEleve().NumeroCourant()), false; });
  for (uint32_t eleve : eleves) {
    AjouterLigneReleve(eleve, service, parSousService);
    if (!parSousService) continue;
    ParcourirSousServices(service, true, periode, [&] {
      const uint32_t sous = TableService().NumeroCourant();
      // Adding the row may move the service table, and the walk over sub-services needs to find it
      // where it was.
      TTableDomaine::TPosition position(TableService());
      AjouterLigneReleve(eleve, sous, true);
      return false;
    });
  }
}
}  // namespace

void DefinirResumeReleve(TResumeReleve* resume) { g_resume = resume; }
TResumeReleve* DonnerResumeReleve() { return g_resume; }

void CreerTableLignesReleve() {
  if (g_resume != nullptr) g_resume->Lignes.clear();
}
void DetruireTableLignesReleve() { CreerTableLignesReleve(); }

// A row is identified by student position and service together. The pointer leads into the vector,
// so adding, sorting or clearing rows makes it invalid.
TLigneReleve* RechercherLigneReleve(uint32_t positionEleve, uint32_t service) {
  if (g_resume == nullptr) return nullptr;
  const auto l = std::find_if(g_resume->Lignes.begin(), g_resume->Lignes.end(), [&](const TLigneReleve& x) {
    return x.PositionEleve == positionEleve && x.Service == service;
  });
  return l == g_resume->Lignes.end() ? nullptr : &*l;
}

void ConstruireLignesReleve(uint32_t service, uint32_t periode, bool recalculerLignes) {
  if (g_resume == nullptr) return;
  // Rows go before the service is read, so an unknown service leaves an empty list rather than the
  // previous one's rows.
  CreerTableLignesReleve();
  TTableDomaine::TPosition pServices(TableService()), pClasses(TableClasse()), pGroupes(TableGroupe());
  TArticleService s{};
  if (!LireService(service, s)) return;
  TResumeReleve& r = *g_resume;
  const TDescriptionPeriode& selection = DescriptionSelection();
  // The class average over the class's (or the group's) students.
  const bool groupe = s.Groupe != 0 && s.Classe == 0;
  const uint32_t eleves = groupe ? CompterElevesDeGroupe(s.Groupe, selection.Debut, selection.Fin)
                                 : CompterElevesDeClasse(s.Classe, selection.Debut, selection.Fin);
  // Stays at this code when the period has no students, while the year's values are still
  // computed.
  r.MoyenneClasse = NOTE_AUCUNE;
  const bool deGroupe = s.Groupe != 0;
  TTableDomaine& ressource = deGroupe ? TableGroupe() : TableClasse();
  ressource.SurReference(deGroupe ? s.Groupe : s.Classe, [&] {
    if (eleves != 0)
      r.MoyenneClasse = (deGroupe ? CalculerMoyennesGroupeService(service, 0) : CalculerMoyennesClasseService(service, 0)).Ponderee;
    // The year's values: E the unweighted average, F the weighted one.
    const TMoyennes annee =
        deGroupe ? CalculerMoyennesAnnuellesGroupeService(service) : CalculerMoyennesAnnuellesClasseService(service);
    r.ValeurE = annee.Brute;
    r.ValeurF = annee.Ponderee;
    return true;
  });
  r.Professeur = s.Professeur;
  r.CoProfesseur = 0;
  // Keeps the first sub-service teacher who differs from the main one; later ones are not looked
  // at.
  for (uint32_t sous : ListerSousServices(service)) {
    TArticleService ss{};
    if (LireService(sous, ss) && ss.Professeur != s.Professeur) {
      r.CoProfesseur = ss.Professeur;
      break;
    }
  }
  const bool principal = EstServicePrincipal(s);
  r.Matiere = principal ? s.Matiere : DonnerMatiereService(service);
  r.SousMatiere = principal ? 0 : s.Matiere;
  TDescriptionPeriode description;
  LirePeriode(periode, description);
  // A whole-group service has its rows added through its class parts, so each row carries the
  // class of its part.
  if (groupe)
    for (uint32_t partie : ListerServicesRegroupes(service)) AjouterLignesDuService(partie, description);
  else
    AjouterLignesDuService(service, description);
  if (recalculerLignes) CalculerLignesAppreciation(1, periode);
  TrierLignesReleve();
}

void CalculerLignesAppreciation(uint32_t minimum, uint32_t periode) {
  if (g_resume == nullptr) return;
  for (TLigneReleve& l : g_resume->Lignes)
    l.Lignes = LignesAppreciation(l, NumeroAPositionCle2(".ELE", l.PositionEleve), periode, minimum);
}

void FormaterValeursReleve(std::string& moyenneClasse, std::string& valeurE, std::string& valeurF) {
  if (g_resume == nullptr) return;
  moyenneClasse = NoteVersChaine(g_resume->MoyenneClasse, false, false);
  valeurE = NoteVersChaine(g_resume->ValeurE, false, false);
  valeurF = NoteVersChaine(g_resume->ValeurF, false, false);
}

// The sort complements this key and goes upwards, so a plain value such as a grade sorts from high
// to low: 1500 comes before 1200. Position keys are built as 0 - x - 1, which is the complement of
// x, and so sort upwards. Student position 12 with sub-subject position 3 gives x = 12003, right
// after that student's 12000. This holds while sub-subject positions stay below 1000.
uint32_t CalculerCleLigneReleve(const TLigneReleve& l, std::string_view colonne, uint32_t positionClasse) {
  if (colonne == "ColNomClasse") return 0u - positionClasse * 1000u - 1u;
  if (colonne == "ColNbDevoirs") return l.DevoirsNotes;
  if (colonne == "ColMoyenneEleve") return l.Moyenne;
  // Equal keys for every row leave the order to the tie-breakers of the sort.
  if (colonne == "ColAffichageAppreciation") return 0;
  return 0u - l.PositionEleve * 1000u - l.PositionSousMatiere - 1u;
}

void TrierLignesReleve() {
  if (g_resume == nullptr) return;
  std::vector<TLigneReleve>& lignes = g_resume->Lignes;
  for (TLigneReleve& l : lignes) {
    // The parent's values go into a copy used only for the key, so the row still displays its own
    // average and counts. All keys are set before anything moves, as the parent is looked up in
    // this same vector.
    TLigneReleve vue = l;
    // A row shown per sub-service sorts with its student's row of the parent service.
    if (l.ParSousService != 0 && !l.Principal)
      if (const TLigneReleve* pere = RechercherLigneReleve(l.PositionEleve, DonnerServicePere(l.Service))) {
        vue.Classe = pere->Classe;
        vue.DevoirsNotes = pere->DevoirsNotes;
        vue.Moyenne = pere->Moyenne;
      }
    l.Cle = CalculerCleLigneReleve(vue, g_resume->ColonneTri, PositionDansCle2(".CLA", vue.Classe));
  }
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneReleve& a, const TLigneReleve& b) {
    // Ties go by student, then the main service before its sub-services (the complement of 1 is
    // 254, that of 0 is 255), then service number.
    return std::make_tuple(~a.Cle, a.PositionEleve, uint8_t(~a.Principal), a.Service) <
           std::make_tuple(~b.Cle, b.PositionEleve, uint8_t(~b.Principal), b.Service);
  });
}

}  // namespace korvale
