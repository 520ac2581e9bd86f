/*
 * Works out which meta-subjects a side list can show and keeps its rows in a temporary table.
 * TSourceMetaMatieres turns the selected classes into exams, then into exam relations, and
 * describes the connected user; ChoisirDisciplines filters those relations without reading the
 * base itself. The chosen numbers become rows through AjouterLigneMetaMatiere, which needs a table
 * made by CreerTableMetaMatieres, and MetaMatieresDesLignes reads them back sorted by rank.
 */
#include "screens/people/KorMetaMatieres.h"

#include <algorithm>

#include "domain/grades/KorExamenScolaire.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "users/DroitsSession.h"

namespace korvale {

std::vector<uint32_t> ChoisirDisciplines(const std::vector<TDisciplineExamen>& relations,
                                         const TProfesseurDisciplines& professeur) {
  std::vector<uint32_t> gardees;
  for (const TDisciplineExamen& r : relations) {
    // An optional relation is dropped only when it is also excluded: Option 1 with Exclu 0 stays.
    // The test is per relation, so a meta-subject dropped here can still enter through another
    // exam's relation.
    if (r.MetaMatiere == 0 || (r.Option && r.Exclu)) continue;
    if (std::find(gardees.begin(), gardees.end(), r.MetaMatiere) != gardees.end()) continue;
    // Enseigne is asked last, and an empty function counts as not taught.
    const bool garder = professeur.SansFicheProfesseur || professeur.ProfesseurPrincipal ||
                        (professeur.Enseigne && professeur.Enseigne(r.MetaMatiere));
    if (garder) gardees.push_back(r.MetaMatiere);
  }
  return gardees;
}

std::vector<uint32_t> TSourceMetaMatieres::MetaMatieres() {
  std::vector<uint32_t> familles;
  ParcourirMetaMatieres([&] {
    familles.push_back(TableMetaMatiere().NumeroCourant());
    return false;
  });
  return familles;
}

uint32_t TSourceMetaMatieres::Rang(uint32_t metaMatiere) {
  PXi t = TableMetaMatiere().Xi();
  // Key 2 must be the one that orders the list, since this position becomes the row's Rang.
  return t ? DonnerPositionArticleXi(t, metaMatiere, 2) : 0;
}

std::vector<TDisciplineExamen> TSourceMetaMatieres::DisciplinesDesClasses(const std::vector<uint32_t>& classes) {
  std::vector<uint32_t> examens;
  const double debut = DonnerDebutAnneeScolaireClasses(), fin = DonnerFinAnneeScolaireClasses();
  for (uint32_t classe : classes)
    ParcourirElevesDeClasse(classe, false, debut, fin, [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      const uint32_t examen = EleveCourant().SerieExamen;
      // The walk gives students present between the two dates; this check keeps those whose class
      // of the year is this one. Exams are gathered once each, so the relation table is walked a
      // single time below.
      if (examen != 0 && EstEleveDansClasseSurAnnee(eleve, classe) &&
          std::find(examens.begin(), examens.end(), examen) == examens.end())
        examens.push_back(examen);
      return false;
    });
  std::vector<TDisciplineExamen> relations;
  if (!TableExamenMatiere().Xi()) return relations;
  TTableDomaine::TPosition position(TableExamenMatiere());
  TableExamenMatiere().Parcourir([&] {
    const auto& r = ArticleDe<TArticleExamenMatiere>(TableExamenMatiere());
    if (std::find(examens.begin(), examens.end(), r.Examen) != examens.end())
      relations.push_back({r.MetaMatiere, r.Option, r.Exclu});
    return false;
  });
  return relations;
}

TProfesseurDisciplines TSourceMetaMatieres::Professeur(uint32_t premiereClasse) {
  TProfesseurDisciplines p;
  p.SansFicheProfesseur = EstSansFicheProfesseur();
  // Enseigne stays empty here; ChoisirDisciplines accepts everything on SansFicheProfesseur before
  // it would look at it.
  if (p.SansFicheProfesseur) return p;
  const uint32_t professeur = DonnerProfesseurConnecte();
  p.ProfesseurPrincipal = EstProfesseurPrincipalDeClasse(professeur, premiereClasse);
  // The captures are copies because the function is called after this method has returned.
  p.Enseigne = [professeur, premiereClasse](uint32_t metaMatiere) {
    if (!TableMetaMatiere().Xi()) return false;
    TTableDomaine::TPosition position(TableMetaMatiere());
    // The teaching check takes no meta-subject: it relies on the record just read, so the read
    // must come first and succeed. The guard above puts the table's position back.
    return LireArticleXi(TableMetaMatiere().Xi(), metaMatiere) &&
           EstMetaMatiereEnseigneeParProfesseurDansClasse(professeur, premiereClasse);
  };
  return p;
}

void CreerTableMetaMatieres(PXi& table) {
  if (table) DetruireXi(table);
  CreerXi(table, 0, sizeof(TLigneMetaMatiere), 2);
  // The table pointer addresses its record buffer, so the key segments are declared from the
  // fields' addresses in it.
  auto& l = *reinterpret_cast<TLigneMetaMatiere*>(table);
  DefinirCleXi(table, 1, 1, true);
  DefinirSegmentCleXi(table, 1, 1, &l.Rang, sizeof l.Rang, ComparerCardinaux);
  DefinirCleXi(table, 2, 1, false);
  DefinirSegmentCleXi(table, 2, 1, &l.MetaMatiere, sizeof l.MetaMatiere, ComparerCardinaux);
}

void AjouterLigneMetaMatiere(PXi table, TSourceMetaMatieres& source, uint32_t metaMatiere) {
  const TLigneMetaMatiere ligne{source.Rang(metaMatiere), metaMatiere};
  AjouterDepuisXi(table, &ligne);
}

std::vector<uint32_t> MetaMatieresDesLignes(PXi table) {
  std::vector<uint32_t> familles;
  if (!table) return familles;
  // Reading moves the table's current record; the guard restores it for the caller.
  TGardePositionXi position(table);
  for (bool ok = LirePremierXi(table, 1); ok; ok = LireSuivantXi(table, 1))
    familles.push_back(reinterpret_cast<const TLigneMetaMatiere*>(table)->MetaMatiere);
  return familles;
}

}  // namespace korvale
