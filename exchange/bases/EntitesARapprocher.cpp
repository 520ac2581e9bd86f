/*
 * Turns what an import left in its working tables into base records, or links it to existing ones.
 * Apart from the holidays, the matching and creation functions hand a lambda to
 * `ParcourirImportes`, which loads the work records in turn; the lambda finds or creates the base
 * record, puts its ident in `Lien` and answers true to have the work record saved. The options in
 * `EtatImportEntites` and the `Usage` callback decide which entities are wanted. Order matters:
 * teachers read the links of civilities and disciplines, and classes those of their principal
 * teachers, so these must be linked beforehand or the reference comes out as 0.
 */
#include "exchange/bases/EntitesARapprocher.h"

#include <vector>

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/values/Octets.h"

namespace korvale {

// One instance for the whole process, built at the first call. None of the functions below clears
// the options or the kind of import, so both have to be set before matching or creation starts.
TEtatImportEntites& EtatImportEntites() {
  static TEtatImportEntites etat;
  return etat;
}

TServicesImportEntites& ServicesImportEntites() {
  static TServicesImportEntites services;
  return services;
}

// `option` is a mask: with several bits, one of them being set is enough.
bool EstOptionImportLum(uint8_t option) { return (EtatImportEntites().OptionsImportLum & option) != 0; }
bool EstConstructionBase() {
  const uint8_t type = EtatImportEntites().TypeImportBase;
  return type == 2 || type == 3 || EstOptionImportLum(OIL_Construction);
}

namespace {
// Without an installed callback the answer is false: under the timetable option alone, no class
// would then count as named.
bool Usage(TUsageImport usage, uint32_t source) {
  const auto& u = ServicesImportEntites().Usage;
  return u && u(usage, source);
}
// Named by the timetable (`parCours`) or by the teacher absences (`parAbsence`), as the options
// say which of the two are imported; with neither, `sansLesDeux`.
bool NommeSelonOptions(TUsageImport parCours, TUsageImport parAbsence, uint32_t source, bool sansLesDeux) {
  // Each side is asked just when its option is on, and one yes is enough. With absences alone
  // (0x20), a subject named by a course but by no absence is refused.
  const bool cours = EstOptionImportLum(OIL_EmploisDuTemps), absences = EstOptionImportLum(OIL_AbsencesProfesseurs);
  if (!cours && !absences) return sansLesDeux;
  return (cours && Usage(parCours, source)) || (absences && Usage(parAbsence, source));
}
// The option picks the question: students to place for an update, imported students for new ones,
// courses for the timetable. A build takes the class or group even if nothing names it.
bool ClasseOuGroupeConcerne(uint32_t source, TUsageImport aPlacer, TUsageImport eleves, TUsageImport parCours) {
  return (EstOptionImportLum(OIL_MajEleves) && Usage(aPlacer, source)) || (EstOptionImportLum(OIL_NouveauxEleves) && Usage(eleves, source)) ||
         (EstOptionImportLum(OIL_EmploisDuTemps) && Usage(parCours, source)) || EstOptionImportLum(OIL_Construction);
}

// The record numbers of a work table in source-ident order (a walk that may change records).
std::vector<uint32_t> NumerosImportes(PXi table) {
  // The numbers are gathered before the first change, because saving a record in the middle of a
  // walk along a key could disturb the walk. The guard puts the table back where it was on return.
  std::vector<uint32_t> numeros;
  if (table == nullptr) return numeros;
  TGardePositionXi position(table);
  for (bool ok = LirePremierXi(table, CLE_SOURCE_A_RAPPROCHER); ok; ok = LireSuivantXi(table, CLE_SOURCE_A_RAPPROCHER))
    numeros.push_back(DonnerNumeroCourantXi(table));
  return numeros;
}
// Each record of the work table, current and typed, in source-ident order; the changed record
// is written back when `traiter` answers true.
template <class A, class F>
void ParcourirImportes(int32_t numeroTable, F&& traiter) {
  // `traiter` gets the table's own record buffer, not a copy: what it assigns is what `ModifierXi`
  // saves, and what it assigns before answering false is not saved. It must leave this table on
  // the same record, or the save would hit another one. A record that can no longer be read is
  // passed over.
  PXi table = TableImportation(numeroTable);
  for (uint32_t numero : NumerosImportes(table)) {
    if (!LireArticleXi(table, numero)) continue;
    if (traiter(*reinterpret_cast<A*>(table))) ModifierXi(table);
  }
}
}  // namespace

bool EstEntiteConcernee(uint8_t genre, uint32_t source, bool pourCreation, bool tous) {
  switch (genre) {
    // With neither timetable nor absences imported, the last argument makes every subject count;
    // for teachers it is false.
    case GC_Matiere:
      return NommeSelonOptions(TUsageImport::MatiereParCours, TUsageImport::MatiereParAbsence, source, true);
    case GC_Professeur:
      // Creation and matching differ on updates. With the update option alone (0x10) and `tous`
      // false, a teacher is wanted for matching by the second test, but for creation both tests
      // fail and the final call answers false: an update by itself creates nobody.
      if (pourCreation && (tous || EstOptionImportLum(OIL_NouveauxProfesseurs) || EstOptionImportLum(OIL_Construction))) return true;
      if (!pourCreation && (EstOptionImportLum(OIL_NouveauxProfesseurs) || EstOptionImportLum(OIL_MajProfesseurs))) return true;
      return NommeSelonOptions(TUsageImport::ProfesseurParCours, TUsageImport::ProfesseurRemplacant, source, false);
    case GC_Classe:
      return ClasseOuGroupeConcerne(source, TUsageImport::ClasseAPlacer, TUsageImport::ClasseElevesImportes,
                                    TUsageImport::ClasseParCours);
    case GC_Groupe:
      return ClasseOuGroupeConcerne(source, TUsageImport::GroupeAPlacer, TUsageImport::GroupeElevesImportes,
                                    TUsageImport::GroupeParCours);
    default:
      return false;
  }
}

bool RechercherImporte(PXi table, uint32_t source) {
  if (table == nullptr || source == 0) return false;
  // Work records start with their ident, so writing `source` at offset 0 of the buffer sets the
  // value to search for. The buffer is overwritten even when the search then fails, so a caller
  // that still needs its current record holds a position guard, as `LireImporte` does.
  octets_le::EcrireU32(table, source);
  const uint32_t position = RechercherXi(table, CLE_SOURCE_A_RAPPROCHER);
  return position != 0 && StatutXi == 1;
}

bool EstSansServiceExistant(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe) {
  if (TableService().Xi() == nullptr) return true;
  TTableDomaine::TPosition position(TableService());
  // The class goes before the teacher here, unlike in this function's own parameters; all are
  // plain integers, so a swap would compile unnoticed.
  return !RechercherService(1, matiere, classe, professeur, groupe);
}

void LierProfesseursParNomUnique() {
  TTableDomaine& professeurs = TableProfesseur();
  if (professeurs.Xi() == nullptr) return;
  ParcourirImportes<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, [&](TIndividuARapprocher& p) {
    if (p.Lien != 0) return false;
    // The first name stays empty so that the search starts ahead of all the teachers sharing the
    // surname, whatever their first names.
    TArticleProfesseur modele{};
    modele.Nom.Ecrire(p.Nom.Lire());
    TTableDomaine::TPosition position(professeurs);
    // The first teacher of that surname in (surname, first name) order, and the next one.
    if (!professeurs.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&modele))) return false;
    // Copied, because reading the next record replaces the current one and the first name is still
    // needed below; the ident is taken early for the same reason.
    const TArticleProfesseur trouve = ProfesseurCourant();
    if (ComparerTextesSansCasse(trouve.Nom.Lire(), p.Nom.Lire()) != 0) return false;
    const uint32_t ident = professeurs.IdentCourant();
    // The key sorts equal surnames together, so one neighbour settles it: with Martin Anne and
    // Martin Paul in the base, an imported Martin is ambiguous and stays unlinked.
    if (LireSuivantXi(professeurs.Xi(), 2) && ComparerTextesSansCasse(ProfesseurCourant().Nom.Lire(), p.Nom.Lire()) == 0)
      return false;
    p.Prenom.Ecrire(trouve.Prenom.Lire());
    p.Lien = ident;
    return true;
  });
}

void CreerMatieresImportees() {
  if (TableMatiere().Xi() == nullptr) return;
  ParcourirImportes<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, [](TMatiereARapprocher& m) {
    if (m.Lien != 0 || !EstEntiteConcernee(GC_Matiere, m.Ident)) return false;
    if (m.Code.Lire().empty()) m.Code.Ecrire(m.Libelle.Lire());  // the label, cut to 16
    TTableDomaine::TPosition position(TableMatiere());
    // If creation is refused, a subject already holding this label and code is taken instead. When
    // both fail, `Lien` stays 0 but the record is still saved, as its code may just have been
    // filled in.
    if (CreerMatiere(m.Libelle.Lire(), m.Code.Lire(), 0, false, m.Couleur) ||
        RechercherMatiereParLibelleEtCode(m.Libelle.Lire(), m.Code.Lire()))
      m.Lien = TableMatiere().IdentCourant();
    return true;
  });
  CreerRelationsMatiereEleveImportees();
}

// Matches without creating subjects. The order counts: codes are filled in first, for linked
// subjects too, because the last walk compares label and code; the correspondences come next, so
// that walk handles just what they left unlinked.
void CreerMatieresImporteesPourEleves() {
  if (TableMatiere().Xi() == nullptr) return;
  ParcourirImportes<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, [](TMatiereARapprocher& m) {
    if (!m.Code.Lire().empty()) return false;
    // The code holds 16 characters: "Sciences physiques" becomes "Sciences physiqu", and the base
    // subject must carry that same cut code to be found below.
    m.Code.Ecrire(m.Libelle.Lire());
    return true;
  });
  LierParCorrespondances(GFC_Matieres);
  ParcourirImportes<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, [](TMatiereARapprocher& m) {
    if (m.Lien != 0) return false;
    TTableDomaine::TPosition position(TableMatiere());
    if (!RechercherMatiereParLibelleEtCode(m.Libelle.Lire(), m.Code.Lire())) return false;
    m.Lien = TableMatiere().IdentCourant();
    return true;
  });
  CreerRelationsMatiereEleveImportees();
}

void CreerProfesseursImportes(bool tous) {
  // Set before the table test, so it is true even when the base has no teacher table and nothing
  // was done.
  EtatImportEntites().ProfesseursTraites = true;
  TTableDomaine& professeurs = TableProfesseur();
  if (professeurs.Xi() == nullptr) return;
  ParcourirImportes<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, [&](TIndividuARapprocher& p) {
    // Creation needs an unlinked teacher whose `Occurrences` is exactly 1; 0 or 2 rules it out. A
    // teacher already linked goes further under the update option alone.
    const bool candidat = p.Lien == 0 && p.Occurrences == 1 && EstEntiteConcernee(GC_Professeur, p.Ident, true, tous);
    if (!candidat && !(EstOptionImportLum(OIL_MajProfesseurs) && p.Lien != 0)) return false;
    TTableDomaine::TPosition position(professeurs);
    // A link whose teacher has gone is not replaced: `Lien` is not 0, so `candidat` is false,
    // nobody is created and the record stays as it was.
    bool present = p.Lien != 0 && professeurs.RechercherParIdent(p.Lien);
    if (!present && candidat) present = CreerProfesseur(p.Nom.Lire(), p.Prenom.Lire());
    if (!present) return false;
    p.Lien = professeurs.IdentCourant();
    // What the source gives, each only when it gives it.
    const auto copier = [](const auto& texte, auto&& modifier) {
      if (!texte.Lire().empty()) modifier(texte.Lire());
    };
    copier(p.EMail, [](const std::string& t) { ModifierEMailProfesseur(t, 1); });
    for (int32_t ligne = 1; ligne <= 4; ++ligne)
      copier(p.Adresse[ligne - 1], [ligne](const std::string& t) { ModifierAdresseProfesseur(ligne, t); });
    copier(p.CodePostal, [](const std::string& t) { ModifierCodePostalProfesseur(t); });
    copier(p.Ville, [](const std::string& t) { ModifierVilleProfesseur(t); });
    copier(p.Telephone, [](const std::string& t) { ModifierTelephoneFixeProfesseur(t); });
    copier(p.Portable, [](const std::string& t) { ModifierTelephonePortableProfesseur(t); });
    // Consent is granted here but not withdrawn: a value other than 1 changes nothing in the base.
    if (p.AccordSMS == 1) ModifierSMSAutoriseProfesseur(1);
    // A result of 0 keeps the teacher's present civility, so `CreerCivilitesImportees` has to run
    // first for new civilities to be used.
    if (const uint32_t c = ReferenceImportee<TCiviliteImportee>(TABLE_CIVILITES_IMPORTEES, p.Civilite, ".CIV"))
      ModifierCiviliteProfesseur(c);
    if (const uint32_t d =
            ReferenceImportee<TDisciplineImportee>(TABLE_DISCIPLINES_IMPORTEES, p.Discipline, ".DSP"))
      ModifierDisciplineProfesseur(d);
    return true;
  });
}

namespace {
// Concerned classes or groups without link get a base entity of their name.
// `completer` runs with the new entity current.
template <class A>
void CreerImportes(int32_t numeroTable, uint8_t genre, TTableDomaine& table, bool (*creer)(std::string_view),
                   const std::function<void(const A&)>& completer = nullptr) {
  if (table.Xi() == nullptr) return;
  ParcourirImportes<A>(numeroTable, [&](A& e) {
    if (e.Lien != 0 || !EstEntiteConcernee(genre, e.Ident)) return false;
    TTableDomaine::TPosition position(table);
    if (!creer(e.Nom.Lire())) return false;
    // The ident is read before `completer` runs, since that callback is free to move the table off
    // the new record.
    e.Lien = table.IdentCourant();
    if (completer) completer(e);
    return true;
  });
}
}  // namespace

namespace {
// Each record of working table `numero` without link, created in `table` by `creer` (the new
// record current) and linked to it.
template <class A, class F>
void CreerReferencesImportees(int32_t numero, const char* extension, F&& creer) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  if (table == nullptr || table->Xi() == nullptr) return;
  ParcourirImportes<A>(numero, [&](A& a) {
    // No option is consulted: being unlinked is enough to be created. As the link is saved, a
    // second run skips what the first one created.
    if (a.Lien != 0) return false;
    TTableDomaine::TPosition position(*table);
    if (!creer(a)) return false;
    a.Lien = table->IdentCourant();
    return true;
  });
}
}  // namespace

void CreerCivilitesImportees() {
  CreerReferencesImportees<TCiviliteImportee>(TABLE_CIVILITES_IMPORTEES, ".CIV",
                                              [](const TCiviliteImportee& c) { return CreerCivilite(c.Nom.Lire()); });
}
void CreerNiveauxImportes() {
  CreerReferencesImportees<TNiveauImporte>(TABLE_NIVEAUX_IMPORTES, ".NIV",
                                           [](const TNiveauImporte& n) { return CreerNiveau(n.Nom.Lire(), 1); });
}
void CreerMotifsAbsenceProfesseurImportes() {
  CreerReferencesImportees<TMotifAbsenceImporte>(TABLE_MOTIFS_ABSENCE_IMPORTES, ".MAP", [](const TMotifAbsenceImporte& m) {
    return CreerMotifAbsenceProfesseur(m.Libelle.Lire(), m.Couleur, m.Genre);
  });
}
void CreerJoursFeriesImportes() {
  if (TableJourFerie().Xi() == nullptr) return;
  PXi table = TableImportation(TABLE_JOURS_FERIES_IMPORTES);
  if (table == nullptr) return;
  // A holiday record is just two dates, with no link to mark it as done. The records are copied
  // out first, and the inner block ends the guard, restoring the working table's position, before
  // the base is written.
  std::vector<TJourFerieImporte> jours;
  {
    TGardePositionXi position(table);
    for (bool ok = LirePremierXi(table, 1); ok; ok = LireSuivantXi(table, 1))
      jours.push_back(*reinterpret_cast<const TJourFerieImporte*>(table));
  }
  TTableDomaine::TPosition position(TableJourFerie());
  for (const TJourFerieImporte& j : jours) CreerJourFerie(j.Debut, j.Fin);
}

void CreerClassesImportees() {
  CreerImportes<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, GC_Classe, TableClasse(), CreerClasse,
                                      [](const TDivisionARapprocher& d) {
                                        // Outside a build, the new class gets no more than its
                                        // name here.
                                        if (!EstConstructionBase()) return;
                                        // The principal teachers the source names (a teacher
                                        // without name stands for none).
                                        const auto principal = [](uint32_t source) -> uint32_t {
                                          const auto p = LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, source);
                                          if (!p || p->Nom.Lire().empty()) return 0;
                                          // Two numberings meet here: `source` is an ident of the
                                          // import, the result a record number in the base, 0
                                          // while that teacher has no link.
                                          return ReferenceImportee<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, source, ".PRO");
                                        };
                                        const uint32_t premier = principal(d.Professeur1), second = principal(d.Professeur2);
                                        // With one teacher known, the pair is written with 0 in
                                        // the other place; with none, the call is skipped.
                                        if (premier != 0 || second != 0) ModifierProfesseursPrincipauxClasse(premier, second);
                                        // Its level, kind of periods and students.
                                        const uint32_t classe = TableClasse().NumeroCourant();
                                        CompleterClasseConstruite(d.Niveau, d.Calendrier);
                                        // The first number is the source ident, the second the
                                        // base record number noted above; they must not change
                                        // places.
                                        AffecterElevesClasseImportee(d.Ident, classe, DonnerDebutAnneeScolaireClasses(),
                                                                     d.CodeRNE.Lire());
                                      });
}
void CreerGroupesImportes() {
  CreerImportes<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, GC_Groupe, TableGroupe(), CreerGroupe,
                                    [](const TGroupeARapprocher& g) {
                                      // Same rule as for classes: outside a build, the new group
                                      // is left with its name and its link.
                                      if (EstConstructionBase())
                                        AffecterElevesGroupeImporte(g.Ident, TableGroupe().NumeroCourant(),
                                                                    DonnerDebutAnneeScolaireClasses());
                                    });
}

KORVALE_ATTEINDRE_CROCHETS(EntitesARapprocher_ServicesImportEntites, ServicesImportEntites())

}  // namespace korvale
