/*
 * Turns the timetable held in the import working tables into base courses, then adds what hangs on
 * them: substitutions, cancellations and labels, with teacher absences as a separate step. A
 * single walk derives from each imported course its subject, teachers, rooms and class or group,
 * and hands the result to a callback; the import creates or merges a course there, while the
 * homework check only compares it with a copy of earlier courses. Subjects, teachers, classes and
 * groups must already be linked to base records. Each course made writes its base ident into its
 * working record, which the later steps need to find it.
 */
#include "exchange/bases/ImportCoursEmploiDuTemps.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorRelationCoursEtiquette.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// One state shared by the whole process and created at the first call. The code below reads
// SourceRecente but does not set it, so it has to be set before an import starts.
TEtatImportCours& EtatImportCours() {
  static TEtatImportCours etat;
  return etat;
}

namespace {

// The records of a working table in record order (empty when the table does not exist).
template <class A>
std::vector<A> LireImportes(int32_t numero) {
  // The records are copied out before the caller sees them, so a loop over the result may search
  // or modify the same working table without disturbing its own progress. Each call reads the
  // whole table again.
  std::vector<A> articles;
  PXi table = TableImportation(numero);
  if (table == nullptr) return articles;
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, table, 1);
  A a{};
  while (ParcoursSuivantXi(parcours, &a)) articles.push_back(a);
  return articles;
}

// This helper and the three after it turn the ident of a source entity into the number of its base
// record. Callers treat 0 as "not linked" and skip the item or leave the field empty.
uint32_t MatiereLiee(uint32_t source) {
  return ReferenceImportee<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, source, ".MAT");
}
uint32_t ProfesseurLie(uint32_t source) {
  return ReferenceImportee<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, source, ".PRO");
}
uint32_t ClasseLiee(uint32_t source) {
  return ReferenceImportee<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, source, ".CLA");
}
uint32_t GroupeLie(uint32_t source) {
  return ReferenceImportee<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, source, ".GRO");
}

// What one course import reads of the working tables, read once.
struct TSource {
  // These vectors do not change during the walk, so the pointers CoursDe returns and the
  // references handed to callbacks stay valid. They also do not show links written to the working
  // tables meanwhile.
  std::vector<TCoursImporte> Cours;
  std::vector<TRelationCoursImportee> Relations;
  std::vector<TPrecisionImportee> Precisions;
  std::vector<TRelationRessourceImportee> RelationsRessources;
  std::vector<TGroupeARapprocher> Groupes;

  static TSource Lire() {
    // The values are matched to the fields by position, so this list has to follow the order in
    // which the vectors are declared.
    return {LireImportes<TCoursImporte>(TABLE_COURS_IMPORTES),
            LireImportes<TRelationCoursImportee>(TABLE_RELATIONS_COURS_IMPORTEES),
            LireImportes<TPrecisionImportee>(TABLE_PRECISIONS_IMPORTEES),
            LireImportes<TRelationRessourceImportee>(TABLE_RELATIONS_RESSOURCES_IMPORTEES),
            LireImportes<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER)};
  }
  const TCoursImporte* CoursDe(uint32_t ident) const {
    for (const TCoursImporte& c : Cours)
      if (c.Ident == ident) return &c;
    return nullptr;
  }
  // The course's relations of that kind, in source-ident order.
  std::vector<TRelationCoursImportee> RelationsDe(uint32_t cours, uint8_t genre) const {
    // The order is kept because it carries meaning: the first teacher relation of a co-taught
    // course gives its main teacher, and the order of the rooms decides the text of the room
    // field.
    std::vector<TRelationCoursImportee> liste;
    for (const TRelationCoursImportee& r : Relations)
      if (r.Cours == cours && r.Genre == genre) liste.push_back(r);
    return liste;
  }
  // A precision is attached to a relation, here that of a teacher, and names one resource of a
  // given kind. For classes and class parts it marks what this teacher does not take; for rooms it
  // marks the ones the teacher uses.
  bool APrecision(uint32_t relation, uint8_t genre, uint32_t ressource) const {
    return std::any_of(Precisions.begin(), Precisions.end(), [&](const TPrecisionImportee& p) {
      return p.Relation == relation && p.Genre == genre && p.Ressource == ressource;
    });
  }
  bool APrecisionDeGenre(uint32_t relation, uint8_t genre) const {
    return std::any_of(Precisions.begin(), Precisions.end(),
                       [&](const TPrecisionImportee& p) { return p.Relation == relation && p.Genre == genre; });
  }
  // The group's resource relations name exactly the classes and class parts given.
  bool GroupeCouvre(uint32_t groupe, const std::vector<std::pair<uint8_t, uint32_t>>& cibles) const {
    // Both directions are checked. With parts 4 and 6 as targets, a group naming 4, 6 and 9 fails
    // inside the loop, a group naming only 4 fails in the final test, and a group naming 4 and 6
    // passes.
    std::vector<std::pair<uint8_t, uint32_t>> nommees;
    for (const TRelationRessourceImportee& r : RelationsRessources) {
      if (r.Genre1 != GRC_Groupe || r.Ressource1 != groupe) continue;
      const std::pair<uint8_t, uint32_t> n{r.Genre2, r.Ressource2};
      if (std::find(cibles.begin(), cibles.end(), n) == cibles.end()) return false;
      nommees.push_back(n);
    }
    return std::all_of(cibles.begin(), cibles.end(), [&](const auto& c) {
      return std::find(nommees.begin(), nommees.end(), c) != nommees.end();
    });
  }
};

// One base course to make (or merge) from an imported course.
struct TCible {
  // ImporterCoursRessource fills either Classe or Groupe for a target, never both. Professeur may
  // stay 0, for a supervision course for example.
  uint32_t Matiere = 0, Professeur = 0, Classe = 0, Groupe = 0;  // base record numbers
  std::vector<uint32_t> CoEnseignants;
  std::string Salles;
};

// Whether to create the service of the target: the treatment decides when the source gives
// one, else the user once per import (the question only when the base already has services).
bool DoitCreerService(const TCoursImporte& c, const TCible& cible) {
  // A treatment other than 0 settles the matter without a question: 1 and 4 create the service,
  // other values do not.
  if (c.Traitement != 0) return c.Traitement == 1 || c.Traitement == 4;
  TEtatImportCours& etat = EtatImportCours();
  const uint8_t type = EtatImportEntites().TypeImportBase;
  // Only import types 5 and 6 can lead to a question, and only at the first target whose service
  // is missing. The other types keep the value true set when the import starts.
  if ((type == 5 || type == 6) && etat.EncoreADemander &&
      EstSansServiceExistant(cible.Matiere, cible.Professeur, cible.Classe, cible.Groupe)) {
    // Cleared before the message is shown, so the answer then holds for the rest of the import. A
    // base without services is not worth a question and gets them created.
    etat.EncoreADemander = false;
    if (TableService().Xi() != nullptr && TableService().Nombre() > 0)
      etat.CreerServices =
          AfficherMessage(true, Traduire("EcnImportCoursLumCreationService"), "", kmConfirmation, 1 | 2) == reponseOui;
    else
      etat.CreerServices = true;
  }
  return etat.CreerServices;
}

void CreerServiceImporte(const TCible& cible) {
  // The absence of the service is tested again here, because the decision above may come from a
  // treatment or an earlier answer and says nothing about this target. Two courses with the same
  // subject, teacher, class and group thus give one service.
  if (TableService().Xi() == nullptr || !EstSansServiceExistant(cible.Matiere, cible.Professeur, cible.Classe, cible.Groupe))
    return;
  TArticleService a;
  InitialiserArticleService(a);
  a.ServiceMatiere = 1;
  a.Matiere = cible.Matiere;
  a.Professeur = cible.Professeur;
  a.Classe = cible.Classe;
  a.Groupe = cible.Groupe;
  a.CoEnseigne = cible.CoEnseignants.empty() ? 0 : 1;
  TTableDomaine::TPosition position(TableService());
  CreerService(a, cible.CoEnseignants, false);
}

// The sorted teachers of the course to make: the co-teachers and the teacher.
std::vector<uint32_t> ProfesseursCible(const TCible& cible) {
  // Sorted and without duplicates, so that two teacher lists can be compared with a plain ==.
  // Teacher 7 with co-teachers 9, 7 and 3 gives 3, 7, 9; a teacher of 0 is left out.
  std::vector<uint32_t> liste = cible.CoEnseignants;
  if (cible.Professeur != 0) liste.push_back(cible.Professeur);
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  return liste;
}

bool ProfesseursCommuns(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  return std::any_of(a.begin(), a.end(), [&](uint32_t p) { return std::find(b.begin(), b.end(), p) != b.end(); });
}

// The base course equal to `article` (same subject, class, group, place, duration, week kind,
// rooms and status, and teachers as the merge asks), 0 when none.
uint32_t ChercherCoursEgal(const TArticleCours& article, const std::vector<uint32_t>& professeurs) {
  uint32_t trouve = 0;
  const auto essayer = [&] {
    const TArticleCours& c = CoursCourant();
    if (c.Matiere != article.Matiere || c.Classe != article.Classe || c.Groupe != article.Groupe ||
        c.Place != article.Place || c.Duree != article.Duree || c.Alternance != article.Alternance ||
        c.Genre != article.Genre || c.Salle.Lire() != article.Salle.Lire())
      return false;
    // The base teachers are sorted because the list they are compared with comes sorted from
    // ProfesseursCible.
    std::vector<uint32_t> siens = DonnerProfesseursDeCoursDeReference(TableCours().NumeroCourant());
    std::sort(siens.begin(), siens.end());
    bool egal;
    // Weeks are not compared, since a merge joins them, but they decide how strict the teacher
    // test is. A base course with weeks must have exactly the same teachers; one without weeks
    // needs only one in common. Base teachers 3 and 7 against an imported 7 therefore match only
    // when the base course has no weeks. A supervision course imported without teachers matches
    // only one that has none either.
    if (article.Genre == GC_Permanence && professeurs.empty())
      egal = siens.empty();
    else if (!c.Domaine.EstVide())
      egal = siens == professeurs;
    else
      egal = ProfesseursCommuns(siens, professeurs);
    if (egal) trouve = TableCours().NumeroCourant();
    return egal;
  };
  // Only the courses of the target's group or class are tried. The group goes first because an
  // article with a group has its class set to 0.
  if (article.Groupe != 0)
    ParcourirCoursGroupe(article.Groupe, essayer);
  else
    ParcourirCoursClasse(article.Classe, essayer);
  return trouve;
}

void CreerCoursImporte(const TSource& source, const TCoursImporte& c, const TCible& cible, bool service, bool cours) {
  // The service is handled before the test on the course, because treatment 4 asks for the service
  // alone.
  if (service) CreerServiceImporte(cible);
  if (!cours || TableCours().Xi() == nullptr) return;
  TArticleCours a{};
  TableCours().InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  int32_t place = c.Place;
  // The place of a child course is relative to its parent: a parent at 120 and a child at 2 give
  // 122. If the parent is not found, the child's own place is used as it stands.
  if (c.Parente == 2)
    if (const TCoursImporte* pere = source.CoursDe(c.Pere)) place += pere->Place;
  a.Matiere = cible.Matiere;
  a.Classe = cible.Groupe != 0 ? 0 : cible.Classe;
  a.Groupe = cible.Groupe;
  a.Genre = EtatImportCours().SourceRecente ? c.Statut : 0;
  // Negative values are raised to 0 before the conversion, since -1 would become 4294967295 as an
  // unsigned number. The place is treated the same way below.
  a.Duree = uint32_t(std::max(c.Duree, 0));
  a.Alternance = c.Alternance;
  a.Domaine = c.Semaines;
  a.Place = uint32_t(std::max(place, 0));
  a.Salle.Ecrire(cible.Salles);
  a.NumeroExterne = c.NumeroCours;
  const std::vector<uint32_t> professeurs = ProfesseursCible(cible);

  TTableDomaine::TPosition position(TableCours());
  uint32_t numero = ChercherCoursEgal(a, professeurs);
  if (numero != 0 && LireArticleXi(TableCours().Xi(), numero)) {
    // Merging adds weeks and removes none: weeks 1 to 10 in the base and 8 to 12 imported give 1
    // to 12. Importing the same course again leaves its weeks unchanged.
    ModifierDomaineCours(UnirDomaines(CoursCourant().Domaine, a.Domaine));
    std::vector<uint32_t> siens = DonnerProfesseursDeCours();
    std::sort(siens.begin(), siens.end());
    // After a match on a single shared teacher the lists can still differ; the imported list then
    // replaces the base one.
    if (siens != professeurs) RemplacerProfesseursDeCours(professeurs, 0);
  } else {
    if (!CreerCours(a)) return;
    numero = TableCours().NumeroCourant();
    if (!professeurs.empty()) AjouterProfesseursACours(professeurs);
  }
  // The imported course remembers the base course it became.
  PXi table = TableImportation(TABLE_COURS_IMPORTES);
  TGardePositionXi garde(table);
  if (RechercherImporte(table, c.Ident)) {
    // The ident is stored and not the record number; CoursLie turns it back into a number. When
    // one imported course has several targets, the link is that of the last one handled.
    reinterpret_cast<TCoursImporte*>(table)->Lien = TableCours().DonnerIdent(numero);
    ModifierXi(table);
  }
}

// The treatment splits as follows: 1 makes service and course, 4 the service only, 0 the course
// and perhaps its service, and other values reaching this point the course only. Treatment 3 is
// already left out by the walk.
void CreerCoursEtService(const TSource& source, const TCoursImporte& c, const TCible& cible) {
  const bool service = DoitCreerService(c, cible);
  CreerCoursImporte(source, c, cible, service, c.Traitement != 4);
}

// The rooms of the course joined with " - " (30 characters); with room precisions for the
// teacher relation, only those rooms.
std::string SallesDe(const TSource& source, const TCoursImporte& c, const TRelationCoursImportee* relation) {
  // The filter applies only if the teacher has at least one room precision. Without any, the
  // teacher gets all the rooms of the course instead of none.
  const bool filtrer = relation != nullptr && source.APrecisionDeGenre(relation->Ident, GRC_Salle);
  std::string texte;
  for (const TRelationCoursImportee& r : source.RelationsDe(c.Ident, GRC_Salle)) {
    if (filtrer && !source.APrecision(relation->Ident, GRC_Salle, r.Ressource)) continue;
    const auto salle = LireImporte<TSalleImportee>(TABLE_SALLES_IMPORTEES, r.Ressource);
    if (!salle) continue;
    if (!texte.empty()) texte += " - ";
    texte += salle->Nom.Lire();
  }
  // The length limit is applied here so that the same text serves for storing a course and for
  // comparing it with existing ones.
  return texte.substr(0, 30);
}

// The targets of one imported course for one teacher relation (none: a supervision course
// without teacher), then its courses made.
using TTraitementCible = std::function<void(const TCoursImporte& c, const TCible& cible)>;
// With eclate set the relation must not be null, because the split branch reads its precisions.
// The walk sets it only when it passes a teacher relation and the course has several teachers
// without co-teaching.
void ImporterCoursRessource(const TSource& source, const TCoursImporte& c, const TRelationCoursImportee* relation,
                            const std::vector<uint32_t>& coEnseignants, bool eclate, const TTraitementCible& traiter) {
  TCible cible;
  cible.CoEnseignants = coEnseignants;
  if (relation != nullptr) {
    const auto professeur = LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, relation->Ressource);
    if (!professeur) return;
    cible.Professeur = ProfesseurLie(relation->Ressource);
    // An unlinked teacher whose Occurrences is 1 drops the course for that teacher. With another
    // count the course goes on with teacher 0.
    if (professeur->Occurrences == 1 && cible.Professeur == 0) return;
  } else if (c.Statut != GC_Permanence) {
    return;
  }
  // The subject given on the teacher relation wins over the course's own, provided its ident is at
  // least 2 and it exists in the subject working table. An ident of 1, or one missing from that
  // table, falls back to the course's subject.
  const uint32_t matiereSource =
      relation != nullptr && relation->Matiere >= 2 && LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, relation->Matiere)
          ? relation->Matiere
          : c.Matiere;
  cible.Matiere = MatiereLiee(matiereSource);
  if (cible.Matiere == 0) return;

  std::vector<uint32_t> groupes, classes;
  // Collects the base numbers of the course's classes or groups, leaving out those not linked.
  // With sansPrecision it also leaves out the ones a precision of this teacher names.
  const auto lies = [&](uint8_t genre, uint32_t (*lier)(uint32_t), std::vector<uint32_t>& cibles, bool sansPrecision) {
    for (const TRelationCoursImportee& r : source.RelationsDe(c.Ident, genre)) {
      if (sansPrecision && relation != nullptr && source.APrecision(relation->Ident, genre, r.Ressource)) continue;
      if (const uint32_t lien = lier(r.Ressource)) cibles.push_back(lien);
    }
  };
  if (!eclate) {
    lies(GRC_Groupe, GroupeLie, groupes, false);
    // Classes are used only when the source names no group at all. A course whose groups are named
    // but not linked gets no target, and does not spread to the whole class.
    if (source.RelationsDe(c.Ident, GRC_Groupe).empty()) lies(GRC_Classe, ClasseLiee, classes, false);
  } else {
    // Split among teachers: the class parts this teacher keeps (no precision naming them).
    std::vector<std::pair<uint8_t, uint32_t>> couvertes;
    // If a course has parts 4 and 5 and this teacher has a precision on part 5, part 4 remains.
    // The search below then looks for a group made of part 4 alone.
    for (const TRelationCoursImportee& r : source.RelationsDe(c.Ident, GRC_PartieClasse))
      if (!source.APrecision(relation->Ident, GRC_PartieClasse, r.Ressource)) couvertes.emplace_back(GRC_PartieClasse, r.Ressource);
    // Whole classes join the list only when at least one part remains. Without parts no group is
    // needed, and the classes are used directly in the other branch.
    if (!couvertes.empty()) {
      for (const TRelationCoursImportee& r : source.RelationsDe(c.Ident, GRC_Classe))
        if (!source.APrecision(relation->Ident, GRC_Classe, r.Ressource)) couvertes.emplace_back(GRC_Classe, r.Ressource);
      // The group that covers exactly those classes and parts: the course's own first.
      std::vector<uint32_t> candidats;
      for (const TRelationCoursImportee& r : source.RelationsDe(c.Ident, GRC_Groupe)) candidats.push_back(r.Ressource);
      for (const TGroupeARapprocher& g : source.Groupes) candidats.push_back(g.Ident);
      const auto groupe = std::find_if(candidats.begin(), candidats.end(),
                                       [&](uint32_t g) { return source.GroupeCouvre(g, couvertes); });
      // When no group matches exactly, nothing is made for this teacher; a group that is merely
      // close would place the wrong pupils in the course.
      if (groupe == candidats.end()) return;
      if (const uint32_t lien = GroupeLie(*groupe)) groupes.push_back(lien);
    } else {
      lies(GRC_Classe, ClasseLiee, classes, true);
    }
  }
  cible.Salles = SallesDe(source, c, relation);
  // Each linked group gives its own course, and so does each class when there is no group. The
  // subject, teachers and rooms are the same for all of them.
  for (uint32_t g : groupes) {
    cible.Groupe = g;
    traiter(c, cible);
  }
  if (!groupes.empty()) return;
  for (uint32_t k : classes) {
    cible.Classe = k;
    traiter(c, cible);
  }
}

}  // namespace

std::vector<uint32_t> ListerContenusOrphelins() {
  std::vector<uint32_t> orphelins;
  const TTableDomaine* contenus = DonnerTableDomaine(".CDC");
  if (contenus == nullptr || contenus->Xi() == nullptr) return orphelins;
  ParcourirContenusDeCours([&] {
    const TArticleContenuDeCours& c = ContenuDeCoursCourant();
    // One week in common is enough to keep a content attached: weeks 3 and 4 against a course of
    // weeks 4 to 10 still meet in week 4. A content is listed when its course is gone or no week
    // is shared.
    if (!ExisteCours(c.Cours) || IntersecterDomaines(c.Semaines, DonnerDomaineCours(c.Cours)).EstVide())
      orphelins.push_back(TableContenuDeCours().NumeroCourant());
    return false;
  });
  return orphelins;
}

namespace {
// Each imported course in source-ident order (not a parent course, not of treatment 3), for each
// teacher relation or once with its co-teachers, its targets handed to `traiter`.
void ParcourirCoursImportes(const TSource& source, const TTraitementCible& traiter) {
  for (const TCoursImporte& c : source.Cours) {
    // Parent courses give no course of their own here; they serve to place their children in
    // CreerCoursImporte.
    if (c.Parente == 1 || c.Traitement == 3) continue;
    const std::vector<TRelationCoursImportee> professeurs = source.RelationsDe(c.Ident, GRC_Professeur);
    // Co-teaching needs at least two teachers to matter. A course flagged so with a single teacher
    // goes through the last branch like an ordinary one.
    if (c.CoEnseignement != 0 && professeurs.size() >= 2) {
      // One course for the first teacher, the others its co-teachers.
      if (!LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, professeurs[0].Ressource)) continue;
      std::vector<uint32_t> coEnseignants;
      // A co-teacher without a link is left out and the course is still made with the others.
      for (size_t i = 1; i < professeurs.size(); ++i)
        if (const uint32_t p = ProfesseurLie(professeurs[i].Ressource)) coEnseignants.push_back(p);
      ImporterCoursRessource(source, c, &professeurs[0], coEnseignants, false, traiter);
    } else if (professeurs.empty()) {
      if (c.Statut == GC_Permanence) ImporterCoursRessource(source, c, nullptr, {}, false, traiter);
    } else {
      // Several teachers without co-teaching means that they share out the pupils: each gets a
      // course, with the classes or parts worked out from that teacher's precisions.
      for (const TRelationCoursImportee& r : professeurs)
        ImporterCoursRessource(source, c, &r, {}, professeurs.size() > 1, traiter);
    }
  }
}
}  // namespace

void ImporterCoursImportes(bool& echec, const TCopieCoursImport& copie) {
  // Both values are reset so that the answer given in a previous import does not decide for this
  // one.
  EtatImportCours().EncoreADemander = true;
  EtatImportCours().CreerServices = true;
  const TSource source = TSource::Lire();
  ParcourirCoursImportes(source, [&](const TCoursImporte& c, const TCible& cible) { CreerCoursEtService(source, c, cible); });
  // These steps find their courses through the links written by the walk above, so they cannot run
  // before it.
  if (EtatImportCours().SourceRecente) {
    ImporterSubstitutionsCours();
    ImporterAnnulationsCours();
    ImporterEtiquettesCours();
  }
  // Orphans are listed last, once the courses have their final weeks. The flag is raised on
  // failure and never cleared here, so an earlier failure reported by the caller is kept.
  if (!ReassocierCahiersDeTextes(copie, ListerContenusOrphelins())) echec = true;
}

void CreerRelationsGroupeClasseImportees() {
  const TTableDomaine* liens = DonnerTableDomaine(".RGC");
  if (liens == nullptr || liens->Xi() == nullptr || TableGroupe().Nombre() < 2 || TableClasse().Nombre() < 2) return;
  for (const TRelationRessourceImportee& r : LireImportes<TRelationRessourceImportee>(TABLE_RELATIONS_RESSOURCES_IMPORTEES)) {
    if (r.Genre1 != GRC_Groupe || (r.Genre2 != GRC_Classe && r.Genre2 != GRC_PartieClasse)) continue;
    uint32_t classeSource = r.Ressource2;
    // A class part leads to its class through its partition: part 4 in partition 2 of class 5
    // gives class 5. If a step is missing the source class is 0, and the relation is skipped when
    // it has no linked class.
    if (r.Genre2 == GRC_PartieClasse) {
      const auto partie = LireImporte<TPartieImportee>(TABLE_PARTIES_IMPORTEES, r.Ressource2);
      const auto partition =
          partie ? LireImporte<TPartitionImportee>(TABLE_PARTITIONS_IMPORTEES, partie->Partition) : std::nullopt;
      classeSource = partition ? partition->Classe : 0;
    }
    const uint32_t groupe = GroupeLie(r.Ressource1), classe = ClasseLiee(classeSource);
    if (groupe == 0 || classe == 0) continue;
    TTableDomaine::TPosition position(TableRelationGroupeClasse());
    CreerRelationGroupeClasse(classe, groupe);  // refused when the link exists
  }
}

// Replays the import without writing and returns true if some homework content of the copied
// courses finds no matching imported course. DoitCreerService is not called on this path, so the
// user is not asked anything.
bool EstCoursSansDevoirsOrphelins(const TCopieCoursImport& copie) {
  // Each course of the base with its homework contents.
  std::map<uint32_t, std::vector<uint32_t>> association;
  const auto& lister = CrochetsCours().ListerContenus;
  if (!lister) return false;
  for (const TCoursCopie& c : copie.Cours) {
    std::vector<uint32_t> contenus;
    lister(c.Numero, {}, true, contenus);
    if (!contenus.empty()) association[c.Numero] = contenus;
  }
  // The first course of the copy alike in subject, class, group, place, duration, status and
  // rooms that shares a teacher with the imported course keeps its contents of the imported weeks.
  const TSource source = TSource::Lire();
  ParcourirCoursImportes(source, [&](const TCoursImporte& importe, const TCible& cible) {
    const std::vector<uint32_t> professeurs = ProfesseursCible(cible);
    const uint32_t classe = cible.Groupe != 0 ? 0 : cible.Classe;
    for (const TCoursCopie& c : copie.Cours) {
      const TArticleCours& a = c.Article;
      // Places and durations are widened to 64 bits before the comparison, so a negative imported
      // value cannot equal a large unsigned one.
      if (a.Matiere != cible.Matiere || a.Classe != classe || a.Groupe != cible.Groupe ||
          int64_t(a.Place) != int64_t(importe.Place) || int64_t(a.Duree) != int64_t(importe.Duree) ||
          a.Genre != (EtatImportCours().SourceRecente ? importe.Statut : 0) || a.Salle.Lire() != cible.Salles ||
          !ProfesseursCommuns(copie.ProfesseursDe(c.Numero), professeurs))
        continue;
      const auto it = association.find(c.Numero);
      if (it != association.end())
        std::erase_if(it->second, [&](uint32_t contenu) {
          TArticleContenuDeCours a{};
          return CopierArticleXi(TableContenuDeCours().Xi(), contenu, &a) &&
                 SoustraireDomaines(a.Semaines, importe.Semaines).EstVide();
        });
      // The search stops at the first matching copy, even one without contents, so an imported
      // course accounts for one copied course at most per target.
      return;
    }
  });
  std::erase_if(association, [](const auto& e) { return e.second.empty(); });
  return !association.empty();
}

namespace {
// The base course (record number) an imported course became; 0: none.
uint32_t CoursLie(uint32_t source) {
  // Reads the working table again instead of a TSource, because the link is written while the
  // courses are being imported. The result is 0 when the course is not found or has no link.
  const auto c = LireImporte<TCoursImporte>(TABLE_COURS_IMPORTES, source);
  return c && c->Lien != 0 && TableCours().Xi() != nullptr ? TableCours().DonnerReference(c->Lien) : 0;
}
bool TableServie(std::string_view extension) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Xi() != nullptr;
}
}  // namespace

namespace {
// The base reason (record number) of an imported absence's reason: its link, else, unless a new
// base is built from the timetable product, a reason created from it (and linked, so the next
// absences of that reason find it); 0 when none.
uint32_t MotifAbsenceLie(uint32_t source) {
  // The reason table is used without a test, so callers must first check that it is served, as
  // ImporterAbsencesProfesseurs does.
  TTableDomaine& motifs = *DonnerTableDomaine(".MAP");
  const auto m = LireImporte<TMotifAbsenceImporte>(TABLE_MOTIFS_ABSENCE_IMPORTES, source);
  if (!m) return 0;
  uint32_t motif = m->Lien != 0 ? motifs.DonnerReference(m->Lien) : 0;
  if (motif != 0 || EtatImportEntites().TypeImportBase == 2) return motif;
  TTableDomaine::TPosition position(motifs);
  if (!CreerMotifAbsenceProfesseur(m->Libelle.Lire(), m->Couleur, m->Genre)) return 0;
  // The number and the ident are read while the new reason is still the current record. The number
  // is returned for immediate use; the ident goes into the working table as the lasting link.
  motif = motifs.NumeroCourant();
  PXi t = TableImportation(TABLE_MOTIFS_ABSENCE_IMPORTES);
  TGardePositionXi garde(t);
  if (RechercherImporte(t, source)) {
    reinterpret_cast<TMotifAbsenceImporte*>(t)->Lien = motifs.IdentCourant();
    ModifierXi(t);
  }
  return motif;
}

// An older source: its absences go through the course-cancellation unit's work list, which
// creates them and turns them into course cancellations, substitute courses and study periods.
// The replacing teacher is the linked base teacher, the source's special values -1 (a study
// period) and -2 kept as they are.
void ImporterAbsencesProfesseursAnciennes() {
  // The work list is emptied first, so that entries left from an earlier run are not converted
  // along with these.
  LibererAbsencesProfesseurAnciennes();
  for (const TAbsenceProfesseurImportee& a : LireImportes<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES)) {
    const uint32_t professeur = ProfesseurLie(a.Professeur);
    if (professeur == 0) continue;
    TArticleAbsenceProfesseurAncienne ancienne{};
    ancienne.Professeur = professeur;
    ancienne.Motif = MotifAbsenceLie(a.Motif);
    ancienne.Debut = a.Debut;
    ancienne.Fin = a.Fin;
    ancienne.Remplacement = a.Remplacant < 0 ? a.Remplacant : int32_t(ProfesseurLie(uint32_t(a.Remplacant)));
    ancienne.Matiere = MatiereLiee(a.Matiere);
    AjouterAbsenceProfesseurAncienne(ancienne);
  }
  ConvertirAbsencesProfesseurAnciennes(true);
}
}  // namespace

void ImporterAbsencesProfesseurs() {
  if (!TableServie(".ABP") || !TableServie(".MAP")) return;
  if (!EtatImportCours().SourceRecente) {
    ImporterAbsencesProfesseursAnciennes();
    return;
  }
  // Starts with all the absences of the base; those found again are taken off, and what remains at
  // the end is deleted. The base thus ends up mirroring the source, and a recent source without
  // absences empties the table.
  std::vector<uint32_t> restantes = TableAbsenceProfesseur().Numeros();
  for (const TAbsenceProfesseurImportee& a : LireImportes<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES)) {
    const uint32_t professeur = ProfesseurLie(a.Professeur);
    if (professeur == 0) continue;
    const uint32_t motif = MotifAbsenceLie(a.Motif);
    TTableDomaine::TPosition position(TableAbsenceProfesseur());
    if (RechercherAbsenceProfesseurDeProfesseur(professeur, motif, a.Debut)) {
      const uint32_t numero = TableAbsenceProfesseur().NumeroCourant();
      std::erase(restantes, numero);
      // Teacher, reason and start identify an absence, so only its end can be updated in place. If
      // the start moves from day 10 to day 11, a new absence is created and the old one is deleted
      // at the end.
      if (AbsenceProfesseurCourante().Fin != a.Fin) {
        TArticleAbsenceProfesseur modifiee = AbsenceProfesseurCourante();
        modifiee.Fin = a.Fin;
        ModifierAbsenceProfesseur(modifiee);
      }
    } else {
      TArticleAbsenceProfesseur nouvelle{};
      nouvelle.Professeur = professeur;
      nouvelle.Motif = motif;
      nouvelle.Debut = a.Debut;
      nouvelle.Fin = a.Fin;
      if (CreerAbsenceProfesseur(nouvelle)) std::erase(restantes, TableAbsenceProfesseur().NumeroCourant());
    }
  }
  for (uint32_t numero : restantes) SupprimerAbsenceProfesseurDeReference(numero);
}

void ImporterSubstitutionsCours() {
  if (!TableServie(".RCR")) return;
  for (const TSubstitutionImportee& s : LireImportes<TSubstitutionImportee>(TABLE_SUBSTITUTIONS_IMPORTEES)) {
    const uint32_t normal = CoursLie(s.Normal), substitut = CoursLie(s.Substitut);
    // Both courses must have become base courses; a substitution with only one of them linked is
    // skipped.
    if (normal == 0 || substitut == 0) continue;
    TTableDomaine::TPosition position(TableRelationCoursSubstitut());
    if (RechercherRelationCoursSubstitutExacte(normal, substitut))
      ModifierDomaineRelationCoursSubstitut(UnirDomaines(RelationCoursSubstitutCourante().Domaine, s.Semaines));
    else
      CreerRelationCoursSubstitut(normal, substitut, s.Semaines);
  }
}

void ImporterAnnulationsCours() {
  if (!TableServie(".ANC")) return;
  for (const TAnnulationImportee& a : LireImportes<TAnnulationImportee>(TABLE_ANNULATIONS_IMPORTEES)) {
    const uint32_t cours = CoursLie(a.Cours);
    if (cours == 0) continue;
    int32_t cause = a.Cause;
    // A positive cause is the ident of a source absence and has to be translated into a base
    // record number. Zero and negative causes are kept as they are.
    if (cause > 0) {
      // The base absence of the imported one: same teacher, reason and start.
      const auto absence = LireImporte<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES, uint32_t(cause));
      cause = 0;
      if (absence && TableServie(".ABP")) {
        const TTableDomaine* motifs = DonnerTableDomaine(".MAP");
        const uint32_t professeur = TableProfesseur().DonnerReference(absence->LienProfesseur);
        const uint32_t motif = motifs != nullptr && motifs->Xi() != nullptr ? motifs->DonnerReference(absence->LienMotif) : 0;
        TTableDomaine::TPosition position(TableAbsenceProfesseur());
        // The search uses the same three values as ImporterAbsencesProfesseurs, so the absences
        // must be in the base before the cancellations are imported.
        if (RechercherAbsenceProfesseurDeProfesseur(professeur, motif, absence->Debut))
          cause = int32_t(TableAbsenceProfesseur().NumeroCourant());
      }
      // A cancellation whose absence is not found is dropped and not stored with cause 0, which
      // would give it another meaning.
      if (cause == 0) continue;
    }
    TTableDomaine::TPosition position(TableAnnulationCours());
    if (RechercherAnnulationCoursDeCoursEtCause(cours, cause))
      ModifierDomaineAnnulationCours(UnirDomaines(AnnulationCoursCourante().Domaine, a.Semaines));
    else
      CreerAnnulationCours(cours, cause, a.Semaines);
  }
}

void ImporterEtiquettesCours() {
  if (!TableServie(".ECO") || !TableServie(".RCL")) return;
  for (const TRelationEtiquetteImportee& r : LireImportes<TRelationEtiquetteImportee>(TABLE_RELATIONS_ETIQUETTES_IMPORTEES)) {
    const uint32_t cours = CoursLie(r.Cours);
    const auto importee = LireImporte<TEtiquetteImportee>(TABLE_ETIQUETTES_IMPORTEES, r.Etiquette);
    if (cours == 0 || !importee) continue;
    // The label it is linked to, or the base's of its text, else one made with its code.
    uint32_t etiquette = importee->Lien != 0 ? DonnerReferenceEtiquetteCours(importee->Lien) : 0;
    // Shortened before the search so that search and creation use the same text. Otherwise a label
    // of 50 characters, stored as 40, would not be found by its full text at the next course.
    const std::string libelle = importee->Libelle.Lire().substr(0, 40);
    if (etiquette == 0) {
      TTableDomaine::TPosition position(TableEtiquetteCours());
      if (RechercherEtiquetteCoursParLibelle(libelle)) {
        etiquette = TableEtiquetteCours().NumeroCourant();
      } else {
        TArticleEtiquetteCours modele{};
        InitialiserArticleEtiquetteCours(reinterpret_cast<uint8_t*>(&modele));
        modele.Code.Ecrire(importee->Code.Lire().substr(0, 2));
        modele.Libelle.Ecrire(libelle);
        if (CreerEtiquetteCours(modele)) etiquette = TableEtiquetteCours().NumeroCourant();
      }
    }
    if (etiquette == 0) continue;
    TTableDomaine::TPosition position(TableRelationCoursEtiquette());
    // The relation is tied to a week: the same label on a course in weeks 3 and 4 gives two
    // relations, and importing them again adds none.
    if (!RechercherRelationCoursEtiquetteExacte(cours, etiquette, r.Semaine)) CreerRelationCoursEtiquette(cours, etiquette, r.Semaine);
  }
}

// Tells whether the imported timetable refers to a source entity in the given way, so that it is
// known if the entity needs reconciling. The ident is that of the source and not a base number.
// The course and absence usages read their working table again at each call, up to the first
// match.
bool EstNommeParEmploiDuTemps(uint8_t usage, uint32_t source) {
  const auto relation = [source](uint8_t genre) {
    for (const TRelationCoursImportee& r : LireImportes<TRelationCoursImportee>(TABLE_RELATIONS_COURS_IMPORTEES))
      if (r.Genre == genre && r.Ressource == source) return true;
    return false;
  };
  // The field to compare is passed as a pointer to member, so the same loop can serve any uint32_t
  // field of an absence.
  const auto absence = [source](uint32_t TAbsenceProfesseurImportee::*champ) {
    for (const TAbsenceProfesseurImportee& a : LireImportes<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES))
      if (a.*champ == source) return true;
    return false;
  };
  switch (static_cast<TUsageImport>(usage)) {
    case TUsageImport::MatiereParCours:
      for (const TCoursImporte& c : LireImportes<TCoursImporte>(TABLE_COURS_IMPORTES))
        if (c.Matiere == source) return true;
      return false;
    case TUsageImport::MatiereParAbsence:
      return absence(&TAbsenceProfesseurImportee::Matiere);
    case TUsageImport::ProfesseurParCours:
      return relation(GRC_Professeur);
    case TUsageImport::ProfesseurRemplacant:
      // The sign is tested before the conversion: a special value of -1 would otherwise turn into
      // 4294967295 and be compared as an ident.
      for (const TAbsenceProfesseurImportee& a : LireImportes<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES))
        if (a.Remplacant > 0 && uint32_t(a.Remplacant) == source) return true;
      return false;
    case TUsageImport::ClasseParCours:
      return relation(GRC_Classe);
    case TUsageImport::GroupeParCours:
      return relation(GRC_Groupe);
    case TUsageImport::ClasseAPlacer:
      return EstAPlacerParChangements(true, source);
    case TUsageImport::GroupeAPlacer:
      return EstAPlacerParChangements(false, source);
    case TUsageImport::ClasseElevesImportes:
      return EstNommeParElevesImportes(true, source);
    case TUsageImport::GroupeElevesImportes:
      return EstNommeParElevesImportes(false, source);
    default:
      return false;
  }
}

// Makes the test above available to the entity reconciliation through its usage service. The usage
// travels as one byte and is converted back in the switch, so values of TUsageImport have to stay
// within 0 to 255.
void InitialiserImportCoursEmploiDuTemps() {
  ServicesImportEntites().Usage.Installer("ImportCoursEmploiDuTemps", [](TUsageImport usage, uint32_t source) {
    return EstNommeParEmploiDuTemps(static_cast<uint8_t>(usage), source);
  });
}

}  // namespace korvale
