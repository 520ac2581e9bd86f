/*
 * Builds a brevet sheet in memory from the record tables and writes the texts typed on it back to
 * them. A full build finds the series and the class, sets the entry levels, creates the rows with
 * their class averages, then fills in what belongs to the student; changing student resets and
 * refills the same rows. The caller owns the state, but the tables work through a shared current
 * record, so a student, class or series is made current before a search or average that takes no
 * such argument. Rows add themselves to running totals, which must therefore be zero before a pass
 * over them.
 */
#include "screens/grades/KorAffFicheBrevet.h"

#include <algorithm>
#include <cstdio>

#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorMoyennesMetaMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "screens/grades/KorAffBulletin.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// An optional discipline brings only what its mark has above this threshold, so a mark of exactly
// 10.00 brings nothing.
constexpr TNote kDix = ComposerNote(10, 0);

// The series whose second modern language is shown as the optional regional language.
constexpr const char* kSerieLangueRegionale =
    "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Langue r\xE9gionale";

// Two decimals are written even for a whole sum, and %02u keeps the leading zero: 112 and 5
// hundredths ends in "05", not "5".
std::string TexteCumulBrevet(TCumulNotes c) {
  char b[24];
  std::snprintf(b, sizeof b, "%u%c%02u", unsigned(DonnerPartieEntiereCumul(c)), SeparateurDecimalParDefaut(),
                unsigned(DonnerCentiemesCumul(c)));
  return b;
}

// A sum in its shortest decimal form: "120", "112.5", "97.25".
std::string TexteCumulCourtBrevet(TCumulNotes c) {
  std::string t = std::to_string(DonnerPartieEntiereCumul(c));
  uint32_t centiemes = DonnerCentiemesCumul(c);
  if (centiemes == 0) return t;
  t += SeparateurDecimalParDefaut();
  // The tens digit is written even when it is 0, otherwise 5 hundredths would read as 50. Only a
  // final zero is dropped: 50 hundredths gives "5", 25 gives "25".
  t += char('0' + centiemes / 10);
  if (centiemes % 10 != 0) t += char('0' + centiemes % 10);
  return t;
}

// Wrapping works on the base text and each line is converted afterwards, so the measurer receives
// base text and not UTF-8. Without a measurer the result has one line even when the text is empty.
std::vector<std::string> CouperTexteBrevet(const TSourcesFicheBrevet& s, const std::string& texte, int32_t largeur) {
  if (s.Mesure == nullptr) return {TexteBaseVersEcran(texte)};
  std::vector<std::string> lignes = s.Mesure->Couper(texte, largeur);
  for (std::string& l : lignes) l = TexteBaseVersEcran(l);
  return lignes;
}

uint32_t ExamenDeClasse(uint32_t classe) {
  uint32_t examen = 0;
  // The comma expression stores the field and then answers true to SurReference. If the callback
  // does not run, the 0 set above stays and callers read it as "no series".
  TableClasse().SurReference(classe, [&] { return examen = ClasseCourante().Examen, true; });
  return examen;
}

uint32_t ExamenDeEleve(uint32_t eleve) {
  uint32_t examen = 0;
  TableEleve().SurReference(eleve, [&] { return examen = EleveCourant().SerieExamen, true; });
  return examen;
}

uint32_t ClasseDeLAnnee(uint32_t eleve) {
  // Both bounds derive from the base's school-year start, so the class is looked for inside that
  // year's window and not over the student's whole history.
  const double debut = ParametresBase().DebutAnneeScolaire;
  return DonnerDerniereClasseDeEleve(eleve, debut, debut + 364);
}

bool EstClasseDeTroisieme(uint32_t classe) {
  const uint32_t troisieme = DonnerReferenceNiveauQuatriemeOuTroisieme(1);
  bool oui = false;
  // The test against 0 matters: with no third-form level defined, a class whose own level is 0
  // would otherwise match.
  TableClasse().SurReference(classe, [&] { return oui = troisieme != 0 && ClasseCourante().Niveau == troisieme, true; });
  return oui;
}

// A teaching service of the class (its groups' included) in the discipline; 0 when none.
uint32_t DonnerServiceDeMetaMatiere(uint32_t classe, uint32_t discipline) {
  uint32_t service = 0;
  // The walk moves the service table and the lookup inside it moves the subject table; these two
  // objects hold their positions so that the caller finds them unchanged.
  TTableDomaine::TPosition pService(TableService()), pMatiere(TableMatiere());
  ParcourirServicesDeClasse(classe, true, [&] {
    const TArticleService& a = ServiceCourant();
    if (a.ServiceMatiere == 0) return false;
    bool trouve = false;
    // A service names a subject, not a discipline, so its subject record is read to compare the
    // subject family.
    TableMatiere().SurReference(a.Matiere, [&] { return trouve = MatiereCourante().MetaMatiere == discipline, true; });
    if (trouve) service = TableService().NumeroCourant();
    return trouve;
  });
  return service;
}

bool ClasseAUnServiceDeMetaMatiere(uint32_t classe, uint32_t discipline) {
  return DonnerServiceDeMetaMatiere(classe, discipline) != 0;
}

// Writes the text of a cell of the state's student (discipline 0: the opinion) at level
// `niveau`: modified, deleted when empty, created only when `creer`.
TResultatSaisieBrevet EcrireTexteFicheBrevet(const TEtatFicheBrevet& e, uint32_t discipline, int32_t niveau,
                                            const std::string& ecran, size_t longueur, bool creer, uint32_t service) {
  using R = TResultatSaisieBrevet;
  const uint32_t n = DonnerReferenceNiveauQuatriemeOuTroisieme(niveau);
  if (e.Eleve == 0 || n == 0) return R::Refusee;
  // Conversion comes before the cut, so the limit applies to the base text and not to the UTF-8
  // bytes of the screen text, where an accented letter takes more than one.
  const std::string texte = TexteEcranVersBase(ecran).substr(0, longueur);
  TTableDomaine::TPosition pEleve(TableEleve()), pAppreciation(TableAppreciationBrevet());
  // The search below receives only a discipline and a level: it relies on the student being the
  // current record, so a failed read must stop here.
  if (!LireArticleXi(TableEleve().Xi(), e.Eleve)) return R::Refusee;
  if (RechercherAppreciationBrevetMatiere(discipline, n)) {
    if (texte.empty()) {
      SupprimerAppreciationBrevet();  // a walk step: its answer says nothing
      // Whether the deletion worked is decided by searching again: a record still found means it
      // was refused.
      return RechercherAppreciationBrevetMatiere(discipline, n) ? R::Refusee : R::Supprimee;
    }
    // An identical text is not written, and the caller then has nothing to reload.
    if (texte == AppreciationBrevetCourante().Texte.Lire()) return R::Inchangee;
    return ModifierTexteAppreciationBrevet(texte) ? R::Modifiee : R::Refusee;
  }
  // No record and no text: there is nothing to delete, so this is not reported as a refusal.
  if (texte.empty()) return R::Inchangee;
  // `creer` governs creation only; a record that already exists has been modified or deleted above
  // whatever its value.
  if (!creer) return R::Refusee;
  return CreerAppreciationBrevet(e.Eleve, discipline, n, texte, service) ? R::Creee : R::Refusee;
}

// Tells the outcomes that changed the table from Refusee and Inchangee, so that the callers reload
// their lines only after a real change.
bool Ecrit(TResultatSaisieBrevet r) {
  return r == TResultatSaisieBrevet::Modifiee || r == TResultatSaisieBrevet::Supprimee ||
         r == TResultatSaisieBrevet::Creee;
}

// The edit levels of the sheet for the class of the state.
void DefinirDroitsSaisieFicheBrevet(TEtatFicheBrevet& e) {
  const TParametresBase& p = ParametresBase();
  // Bit 1 is the third form, bit 0 the fourth. A third-form class starts at 2 and becomes 3 when
  // the right is held and one of the two options is set; another class gets 1, the fourth form
  // alone. The class must be in the state before this call.
  if (EstClasseDeTroisieme(e.Classe)) {
    e.NiveauxSaisie = 2;
    e.QuatriemeParDrapeauA = AvecDroitSaisieFicheBrevet() && p.OptionsBrevet[0] != 0;
    e.AppreciationsQuatrieme = AvecDroitSaisieFicheBrevet() && p.OptionsBrevet[1] != 0;
    if (e.QuatriemeParDrapeauA || e.AppreciationsQuatrieme) e.NiveauxSaisie |= 1;
  } else {
    e.NiveauxSaisie = 1;
    e.QuatriemeParDrapeauA = false;
    e.AppreciationsQuatrieme = true;
  }
  // Clears the fourth-form bit last, over whatever was decided above: 3 becomes 2, and 1 becomes
  // 0, which leaves nothing to enter.
  if (e.QuatriemeIgnoree) e.NiveauxSaisie &= uint8_t(~1u);
}

// Loads the appreciations of a discipline (0: the principal's opinion) of the state's student
// into `records` and `lignes`; answers the line count (at least `minimum`).
int32_t ChargerAppreciations(const TEtatFicheBrevet& e, uint32_t discipline, int32_t largeur,
                             const TSourcesFicheBrevet& s, uint32_t (&records)[2], std::vector<std::string> (&lignes)[2],
                             int32_t minimum) {
  // Old record numbers and lines are cleared before the early returns, so a missing student never
  // shows the texts of the previous one.
  records[0] = records[1] = 0;
  lignes[0].clear();
  lignes[1].clear();
  int32_t nombre = minimum;
  if (e.Eleve == 0) return nombre;
  TTableDomaine::TPosition pEleve(TableEleve()), pAppreciation(TableAppreciationBrevet());
  if (!LireArticleXi(TableEleve().Xi(), e.Eleve)) return nombre;
  for (int32_t niveau = 0; niveau < 2; ++niveau) {
    if (niveau == 0 && e.QuatriemeIgnoree) continue;
    const uint32_t n = DonnerReferenceNiveauQuatriemeOuTroisieme(niveau);
    if (n == 0 || !RechercherAppreciationBrevetMatiere(discipline, n)) continue;
    records[niveau] = TableAppreciationBrevet().NumeroCourant();
    lignes[niveau] = CouperTexteBrevet(s, AppreciationBrevetCourante().Texte.Lire(), largeur);
    // Both levels share one height, that of the longer text: with a minimum of 2, texts of 1 and 4
    // lines give 4.
    nombre = std::max(nombre, int32_t(lignes[niveau].size()));
  }
  return nombre;
}

void ChargerAvisDuChef(TEtatFicheBrevet& e, const TSourcesFicheBrevet& s) {
  e.NombreLignesAvis = ChargerAppreciations(e, 0, s.LargeurAvis, s, e.AvisDuChef, e.LignesAvis, 3);
}

void ChargerAppreciationsLigne(const TEtatFicheBrevet& e, TLigneFicheBrevet& l, const TSourcesFicheBrevet& s) {
  l.NombreLignes = ChargerAppreciations(e, l.Discipline, s.LargeurAppreciation, s, l.Appreciation, l.Lignes, 2);
}

uint8_t NiveauxSaisieLigne(const TEtatFicheBrevet& e, uint32_t discipline) {
  bool editable = false;
  // In administration mode the general entry right decides alone. Otherwise the connected teacher
  // needs either the wide modification right or to teach this discipline to the student in this
  // class.
  if (EstModeAdministration()) editable = AvecDroitSaisieFicheBrevet();
  else
    editable = AvecDroitModifFichesBrevetsProfesseur() ||
               ProfesseurEnseigneMatiereAEleve(discipline, DonnerProfesseurConnecte(), e.Eleve, e.Classe);
  // The answer does not depend on the class's form; AppreciationBrevetSaisissable later crosses it
  // with the sheet's own levels.
  return editable ? (e.AppreciationsQuatrieme ? 3 : 2) : 0;
}

// The student-dependent part of a row (averages, mark, texts, rights), then the totals.
void CalculerLigneFicheBrevet(TEtatFicheBrevet& e, TLigneFicheBrevet& l, const TSourcesFicheBrevet& s) {
  ChargerAppreciationsLigne(e, l, s);
  TNote moyenne = NOTE_AUCUNE;
  // The average is computed with the student as current record; it stays NOTE_AUCUNE if that
  // record is not visited.
  TableEleve().SurReference(e.Eleve, [&] { return moyenne = CalculerMoyenneEleveMetaMatiereAnnee(l.Discipline, e.Classe), true; });
  // The average is first rounded by the class's own indicator. The brevet rounding then starts
  // from this rounded value, so swapping the two steps could change the mark.
  ArrondirNote(moyenne, DonnerIndicateurPeriodeDeClasse(e.Classe, 0));
  l.MoyenneEleve[1] = moyenne;
  l.MoyenneEleve[0] = l.MoyenneClasse[0] = NOTE_AUCUNE;
  l.Note = DonnerNoteFicheBrevet(l.MoyenneEleve[1], ParametresBase().ArrondiSuperieurBrevet);
  // Needs the mark set just above, and adds to totals that keep running: calling this twice for a
  // row without a reset counts it twice.
  AjouterLigneAuxTotauxFicheBrevet(l, e.TotalPoints, e.MaximumPoints);
  l.NiveauxSaisie = NiveauxSaisieLigne(e, l.Discipline);
  l.SansService = !ClasseAUnServiceDeMetaMatiere(e.Classe, l.Discipline);
  // Turns true as soon as one row has no service and stays so until the state is reset.
  e.AucunService = e.AucunService || l.SansService;
}

void ViderEtatFicheBrevet(TEtatFicheBrevet& e) {
  LibererTableFicheBrevet(e);
  // Assigning a fresh state also clears the class, the student, the rights and QuatriemeIgnoree,
  // not just the rows.
  e = TEtatFicheBrevet{};
}

// The rows of the series in its order (both flags: no row), with the class average of the
// state's class; indicative rows after the counted ones.
void CreerLignesFicheBrevet(TEtatFicheBrevet& e) {
  std::vector<TLigneFicheBrevet> comptees, indicatives;
  TTableDomaine::TPosition pExamen(TableExamenScolaire()), pClasse(TableClasse());
  // The walk over the series' disciplines and the class average below take neither series nor
  // class, so both records are made current first. A series that cannot be read leaves the sheet
  // without rows.
  if (!TableExamenScolaire().Existe(e.Examen) || !LireArticleXi(TableExamenScolaire().Xi(), e.Examen)) return;
  LireArticleXi(TableClasse().Xi(), e.Classe);
  ParcourirMatieresDeLExamen([&] {
    const TArticleExamenMatiere& r = ExamenMatiereCourant();
    if (r.Option != 0 && r.Exclu != 0) return false;
    TLigneFicheBrevet l;
    l.Ordre = r.Ordre;
    l.Discipline = r.MetaMatiere;
    l.Optionnel = r.Option != 0;
    l.Indicatif = r.Exclu != 0;
    l.Coefficient = r.Coefficient;
    TNote classe = CalculerMoyenneClasseMetaMatiereAnnee(r.MetaMatiere);
    // Only real grades are capped; codes such as absent pass through unchanged.
    if (EstNoteReelle(classe) && classe > NOTE_VINGT) classe = NOTE_VINGT;
    l.MoyenneClasse[1] = classe;
    (l.Indicatif ? indicatives : comptees).push_back(std::move(l));
    return false;
  });
  // Rows with the same order number keep the order of the walk, because the sorts are stable.
  const auto parOrdre = [](const TLigneFicheBrevet& a, const TLigneFicheBrevet& b) { return a.Ordre < b.Ordre; };
  std::stable_sort(comptees.begin(), comptees.end(), parOrdre);
  std::stable_sort(indicatives.begin(), indicatives.end(), parOrdre);
  // This count is the only mark of where the indicative rows begin in the single vector, so it
  // must equal the length of the tail appended below.
  e.NombreIndicatives = int32_t(indicatives.size());
  e.Lignes = std::move(comptees);
  for (TLigneFicheBrevet& l : indicatives) e.Lignes.push_back(std::move(l));
}

}  // namespace

// ---------------------------------------------------------------- rules

TNote DonnerNoteFicheBrevet(TNote moyenne, uint8_t arrondi) {
  if (!EstNoteRenseignee(moyenne)) return NOTE_AUCUNE;
  if (!EstNoteReelle(moyenne)) return moyenne;
  TNote n = moyenne;
  // A rounding value other than 1 or 2 counts as 0. The cap comes after rounding, so a mark
  // rounded up cannot pass 20.00.
  ArrondirNote(n, arrondi == 1 || arrondi == 2 ? arrondi : 0);
  return std::min(n, NOTE_VINGT);
}

void AjouterLigneAuxTotauxFicheBrevet(const TLigneFicheBrevet& l, TCumulNotes& total, TCumulNotes& maximum) {
  if (l.Indicatif) return;
  if (EstNoteReelle(l.Note)) {
    // A counted 12.50 with coefficient 2 adds 25.00 to the total and 40.00 to the maximum; an
    // optional 13.00 with coefficient 1 adds 3.00 to the total and leaves the maximum alone.
    if (!l.Optionnel) total = AjouterCumuls(total, MultiplierNotes(l.Note, l.Coefficient));
    else if (l.Note > kDix) total = AjouterCumuls(total, MultiplierNotes(DonnerEcartNotes(l.Note, kDix), l.Coefficient));
  }
  // NOTE_AUCUNE is not in this list: a counted discipline still without a mark weighs on the
  // maximum.
  if (l.Optionnel || l.Note == NOTE_ABSENT || l.Note == NOTE_DISPENSE || l.Note == NOTE_NON_NOTE) return;
  maximum = AjouterCumuls(maximum, MultiplierNotes(NOTE_VINGT, l.Coefficient));
}

TInfosBrevetEleves FusionnerInfosBrevet(const std::vector<TInfosBrevetUnEleve>& eleves) {
  TInfosBrevetEleves i;
  bool premier = true;
  for (const TInfosBrevetUnEleve& e : eleves) {
    // The mask keeps the shift between 0 and 7, so the bit fits in the 8-bit set. Students with
    // values 1 and 2 give 2 + 4 = 6.
    i.EnsembleA2 |= uint8_t(1u << (e.EvaluationA2 & 7));
    i.EnsembleB2I |= uint8_t(1u << (e.EvaluationB2I & 7));
    i.EnsembleAvis |= uint8_t(1u << (e.Avis & 7));
    // The first student sets the reference. Once two subjects differ the result stays 0, since a
    // later student either has 0 as well or differs from it.
    if (premier) i.MatiereA2 = e.MatiereA2;
    else if (i.MatiereA2 != e.MatiereA2) i.MatiereA2 = 0;
    premier = false;
  }
  return i;
}

TEtatCaseBrevet DonnerEtatCaseBrevet(uint8_t ensemble, uint8_t valeur) {
  const uint8_t bit = uint8_t(1u << (valeur & 7));
  // With a set of 2, value 1 is checked; with a set of 6, values 1 and 2 are both greyed and
  // neither is checked.
  return {ensemble == bit, (ensemble & bit) != 0 && ensemble != bit};
}

// ---------------------------------------------------------------- cell texts

std::string DonnerTexteNoteFicheBrevet(TNote note) { return NoteVersChaine(note, false, false); }

std::string DonnerLibelleDisciplineFicheBrevet(const TEtatFicheBrevet& etat, const TLigneFicheBrevet& ligne) {
  std::string libelle = DonnerLibelleMetaMatiereDeReference(ligne.Discipline, false);
  std::string serie;
  TableExamenScolaire().SurReference(etat.Examen, [&] { return serie = ExamenScolaireCourant().Description.Lire(), true; });
  // Both comparisons are made on base text, before the conversion to screen text, and need an
  // exact match of the whole string.
  if (serie == kSerieLangueRegionale && libelle == "DEUXIEME LANGUE VIVANTE") libelle = "OPTION FACULTATIVE";
  return (ligne.SansService ? "* " : "") + TexteBaseVersEcran(libelle);
}

std::string DonnerPointsDisciplineFicheBrevet(const TLigneFicheBrevet& l) {
  // With a coefficient of 1 the mark is shown as it is, as are codes, which cannot be multiplied.
  // Otherwise 12.50 with coefficient 2 shows 25 with two decimals.
  if (l.Coefficient != NOTE_UN && EstNoteReelle(l.Note)) return TexteCumulBrevet(MultiplierNotes(l.Note, l.Coefficient));
  return DonnerTexteNoteFicheBrevet(l.Note);
}

// Shows the excess over 10.00 before any coefficient: a mark of 13.50 gives 3.50. A code gives an
// empty text, not a zero bonus.
std::string DonnerBonusDisciplineFicheBrevet(const TLigneFicheBrevet& l) {
  if (!EstNoteReelle(l.Note)) return {};
  if (l.Note <= kDix) return "(+ 0)";
  return "(+ " + DonnerTexteNoteFicheBrevet(DonnerEcartNotes(l.Note, kDix)) + ")";
}

std::string DonnerBaremeDisciplineFicheBrevet(const TLigneFicheBrevet& l) {
  // The scale is shown as a whole number: coefficient 2 gives "/40".
  return "/" + std::to_string(int64_t(ArrondirAuPair(CumulVersReel(MultiplierNotes(l.Coefficient, NOTE_VINGT)))));
}

std::string DonnerTotalPointsFicheBrevet(const TEtatFicheBrevet& e) {
  return TexteCumulCourtBrevet(e.TotalPoints) + "/" + TexteCumulCourtBrevet(e.MaximumPoints);
}

// ---------------------------------------------------------------- rows

int32_t DonnerNombreLignesComptees(const TEtatFicheBrevet& e) { return int32_t(e.Lignes.size()) - e.NombreIndicatives; }

// The pointer leads into the state's vector and is no longer valid once the rows are rebuilt or
// freed.
const TLigneFicheBrevet* DonnerLigneComptee(const TEtatFicheBrevet& e, int32_t n) {
  return n >= 0 && n < DonnerNombreLignesComptees(e) ? &e.Lignes[size_t(n)] : nullptr;
}

const TLigneFicheBrevet* DonnerLigneIndicative(const TEtatFicheBrevet& e, int32_t n) {
  // Indicative rows follow the counted ones: with 8 counted rows, n = 1 reads index 9.
  return n >= 0 && n < e.NombreIndicatives ? &e.Lignes[size_t(DonnerNombreLignesComptees(e) + n)] : nullptr;
}

// ---------------------------------------------------------------- builds

void LibererTableFicheBrevet(TEtatFicheBrevet& e) {
  e.Lignes.clear();
  e.LignesAvis[0].clear();
  e.LignesAvis[1].clear();
  e.NombreIndicatives = 0;
}

void ConstruireFicheBrevet(TEtatFicheBrevet& e, uint32_t classe, uint32_t eleve, const TSourcesFicheBrevet& s) {
  ViderEtatFicheBrevet(e);
  if (eleve == 0) {
    e.Classe = classe;
    e.Examen = ExamenDeClasse(classe);
    // The class stays in the state even without a series; only the rights and the rows are left
    // out.
    if (e.Examen == 0) return;
    DefinirDroitsSaisieFicheBrevet(e);
    CreerLignesFicheBrevet(e);
    return;
  }
  e.Examen = ExamenDeEleve(eleve);
  // Leaves before the student is stored, so the state still says "no student" and refuses every
  // entry.
  if (e.Examen == 0) return;
  e.Eleve = eleve;
  e.Classe = ClasseDeLAnnee(eleve);
  e.ClasseDeQuatrieme = EstClasseDeQuatrieme(e.Classe);
  // Rights come after the class, which they depend on, and before the rows, whose own levels read
  // AppreciationsQuatrieme.
  DefinirDroitsSaisieFicheBrevet(e);
  CreerLignesFicheBrevet(e);
  for (TLigneFicheBrevet& l : e.Lignes) CalculerLigneFicheBrevet(e, l, s);
  ChargerAvisDuChef(e, s);
  e.Infos = DonnerInfosBrevetEleves({eleve});
}

void RecalculerFicheBrevetEleve(TEtatFicheBrevet& e, uint32_t eleve, const TSourcesFicheBrevet& s) {
  // A student without series leaves the sheet as it was, still showing the previous student.
  if (ExamenDeEleve(eleve) == 0) return;
  // Must come before the row pass: it brings the totals back to zero while keeping the rows, their
  // order and their class averages.
  ReinitialiserLignesFicheBrevet(e);
  e.Eleve = eleve;
  e.Classe = ClasseDeLAnnee(eleve);
  DefinirDroitsSaisieFicheBrevet(e);
  ChargerAvisDuChef(e, s);
  e.Infos = DonnerInfosBrevetEleves({eleve});
  for (TLigneFicheBrevet& l : e.Lignes) CalculerLigneFicheBrevet(e, l, s);
}

void ReinitialiserLignesFicheBrevet(TEtatFicheBrevet& e) {
  // With the student at 0 both entry tests refuse, even though the sheet's own levels are not
  // cleared here.
  e.Eleve = 0;
  e.TotalPoints = e.MaximumPoints = 0;
  e.NombreLignesAvis = 3;
  e.AvisDuChef[0] = e.AvisDuChef[1] = 0;
  e.LignesAvis[0].clear();
  e.LignesAvis[1].clear();
  e.QuatriemeIgnoree = e.AucunService = false;
  e.Infos = {};
  for (TLigneFicheBrevet& l : e.Lignes) {
    l.Appreciation[0] = l.Appreciation[1] = 0;
    l.MoyenneEleve[0] = l.MoyenneEleve[1] = l.Note = NOTE_AUCUNE;
    l.Lignes[0].clear();
    l.Lignes[1].clear();
    // The same minimum heights as when loading: 2 lines for a row, 3 for the opinion.
    l.NombreLignes = 2;
    l.NiveauxSaisie = 0;
    l.SansService = false;
  }
}

TInfosBrevetEleves DonnerInfosBrevetEleves(const std::vector<uint32_t>& eleves) {
  std::vector<TInfosBrevetUnEleve> infos;
  for (uint32_t eleve : eleves) {
    TInfosBrevetUnEleve i;
    i.EvaluationA2 = DonnerEvaluationA2Eleve(eleve);
    i.EvaluationB2I = DonnerEvaluationB2IEleve(eleve);
    i.MatiereA2 = DonnerMatiereA2Eleve(eleve);
    infos.push_back(i);
  }
  TInfosBrevetEleves fusion = FusionnerInfosBrevet(infos);
  // The records built above leave their opinion at 0, so the set merged from them means nothing
  // and is replaced by the one read for the whole list.
  fusion.EnsembleAvis = DonnerAvisBrevetEleves(eleves);
  return fusion;
}

bool AppreciationBrevetSaisissable(const TEtatFicheBrevet& e, const TLigneFicheBrevet& l, int32_t niveau) {
  if (niveau < 0 || niveau > 1 || e.Eleve == 0 || l.SansService) return false;
  const uint8_t bit = uint8_t(1u << niveau);
  // Sheet and row must both open the level: in a class outside the third form the sheet has 1 and
  // an editable row 3, which leaves only the fourth form.
  return (e.NiveauxSaisie & bit) != 0 && (l.NiveauxSaisie & bit) != 0 && (niveau == 1 || e.AppreciationsQuatrieme);
}

bool AvisDuChefBrevetSaisissable(const TEtatFicheBrevet& e, int32_t niveau) {
  // No row is involved here, so a missing teaching service does not block the opinion.
  return niveau >= 0 && niveau <= 1 && e.Eleve != 0 && (e.NiveauxSaisie & (1u << niveau)) != 0 &&
         AvecDroitSaisieAvisDuChefBrevet();
}

TResultatSaisieBrevet EnregistrerAppreciationDisciplineBrevet(TEtatFicheBrevet& e, size_t ligne, int32_t niveau,
                                                              const std::string& texte, const TSourcesFicheBrevet& s) {
  // The index is tested first, because the second condition already reads the row.
  if (ligne >= e.Lignes.size() || !AppreciationBrevetSaisissable(e, e.Lignes[ligne], niveau))
    return TResultatSaisieBrevet::Refusee;
  TLigneFicheBrevet& l = e.Lignes[ligne];
  const uint32_t service = DonnerServiceDeMetaMatiere(e.Classe, l.Discipline);
  const bool serviceRequis = e.ClasseDeQuatrieme || niveau == 1;
  const TResultatSaisieBrevet r = EcrireTexteFicheBrevet(e, l.Discipline, niveau, texte, LONGUEUR_APPRECIATION_BREVET,
                                                        service != 0 || !serviceRequis, service);
  // Reloads the texts and record numbers of this row alone; averages and totals do not depend on
  // the texts.
  if (Ecrit(r)) ChargerAppreciationsLigne(e, l, s);
  return r;
}

TResultatSaisieBrevet EnregistrerAvisDuChefBrevet(TEtatFicheBrevet& e, int32_t niveau, const std::string& texte,
                                                  const TSourcesFicheBrevet& s) {
  if (!AvisDuChefBrevetSaisissable(e, niveau)) return TResultatSaisieBrevet::Refusee;
  // Discipline 0 designates the opinion, which belongs to no teaching service: creation is always
  // allowed and the service is 0.
  const TResultatSaisieBrevet r = EcrireTexteFicheBrevet(e, 0, niveau, texte, LONGUEUR_AVIS_BREVET, true, 0);
  if (Ecrit(r)) ChargerAvisDuChef(e, s);
  return r;
}

std::string LireTexteFicheBrevet(const TEtatFicheBrevet& e, uint32_t discipline, int32_t niveau) {
  const uint32_t n = DonnerReferenceNiveauQuatriemeOuTroisieme(niveau);
  if (e.Eleve == 0 || n == 0) return {};
  TTableDomaine::TPosition pEleve(TableEleve()), pAppreciation(TableAppreciationBrevet());
  // As for writing, the student is made current before the search. The text returned is whole, not
  // wrapped.
  if (!LireArticleXi(TableEleve().Xi(), e.Eleve) || !RechercherAppreciationBrevetMatiere(discipline, n)) return {};
  return TexteBaseVersEcran(AppreciationBrevetCourante().Texte.Lire());
}

namespace {
bool OperationSurEleves(const std::vector<uint32_t>& eleves, uint16_t operation, uint32_t valeur) {
  bool ecrit = false;
  // The call stands on the left of || on purpose: the other way round, the first success would
  // skip the remaining students.
  for (uint32_t eleve : eleves) ecrit = OperationBrevetEleve(eleve, operation, valeur) || ecrit;
  return ecrit;
}
}  // namespace

bool ModifierEvaluationB2IEleves(const std::vector<uint32_t>& eleves, uint8_t evaluation) {
  return OperationSurEleves(eleves, 0x0252, evaluation);
}
bool ModifierEvaluationA2Eleves(const std::vector<uint32_t>& eleves, uint8_t evaluation) {
  return OperationSurEleves(eleves, 0x0251, evaluation);
}
bool ModifierAvisBrevetEleves(const std::vector<uint32_t>& eleves, uint8_t avis) {
  return OperationSurEleves(eleves, 0x0253, avis);
}

}  // namespace korvale
