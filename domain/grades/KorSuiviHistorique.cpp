/*
 * Builds the grade history shown by year for a student, a class, a level, a teacher or a
 * meta-subject. CalculerHistorique empties the shared work object and hands it to the function of
 * the chosen mode, which fixes the years, adds keyed lines from the history records and the
 * current services, then fills one cell per year. Past years come from stored records, the current
 * year from averages computed on the spot. Teacher and meta-subject modes also average their
 * sub-lines into group lines. The flag in ModeHistorique tells whether the current year found any
 * data; if not, its column is removed before the yearly averages are made. The work object must
 * exist beforehand, or nothing is computed.
 */
#include "domain/grades/KorSuiviHistorique.h"

#include <algorithm>
#include <array>
#include <set>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {

bool MetaMatiereEnseigneeDansClasse(uint32_t professeur, uint32_t metaMatiere, uint32_t classe) {
  bool oui = false;
  // The check inside takes no meta-subject and relies on the one SurReference positions. When that
  // record is not found the answer stays false.
  TableMetaMatiere().SurReference(metaMatiere, [&] {
    return oui = EstMetaMatiereEnseigneeParProfesseurDansClasse(professeur, classe), true;
  });
  return oui;
}

bool PasseFiltreProfesseurHistorique(uint32_t professeur, uint32_t metaMatiere, uint32_t classe) {
  // Teacher 0 means no filter. The head teacher of the class passes for every meta-subject, so the
  // search through what is taught runs last and only for the others.
  return professeur == 0 || EstProfesseurPrincipalDeClasse(professeur, classe) ||
         MetaMatiereEnseigneeDansClasse(professeur, metaMatiere, classe);
}

namespace {
using AH = TArticleHistorique;
// Spaces the keys of group lines so that sub-lines fit between them: a group in place 3 has key
// 300000, its sub-line in place 2 has 300002, and the next group starts at 400000. Sub-line places
// must stay under 100000, and group places up to 42949 fit in 32 bits.
constexpr uint32_t FACTEUR_CLE = 100000;
constexpr int32_t CLE_NOM = 2;  // the name order of the meta-subject, level and class tables

// The mean of the real values, each weighing 1.00; -2 when none is real.
TNote MoyenneNotes(const std::vector<TNote>& notes) {
  TListeNotesMoyenne liste;
  InitialiserListeNotesMoyenne(liste);
  // Each grade enters with the same weight and the same scale, so 12 and 14 give 13 whatever they
  // were computed from.
  for (TNote n : notes) AjouterNoteListeNotesMoyenne(n, NOTE_UN, false, false, false, NOTE_VINGT, false, liste);
  const TNote moyenne = CalculerMoyenne(liste, true, NOTE_UN, NOTE_UN, 0);
  LibererListeNotesMoyenne(liste);
  return EstNoteReelle(moyenne) ? moyenne : NOTE_AUCUNE;
}
bool AUneNoteReelle(const std::vector<TNote>& notes) { return std::any_of(notes.begin(), notes.end(), EstNoteReelle); }

// The place (from 1) of record `numero` in the name order of its table; 0 when absent.
uint32_t Place(const TTableDomaine& table, uint32_t numero) {
  // Reads the whole name order at each call and searches it in sequence, so the cost grows with
  // the table. The place holds only as long as no record is added, removed or renamed, which is
  // enough for keys that live for one calculation.
  const std::vector<uint32_t> ordre = table.Numeros(CLE_NOM);
  const auto it = std::find(ordre.begin(), ordre.end(), numero);
  return it == ordre.end() ? 0 : static_cast<uint32_t>(it - ordre.begin()) + 1;
}

std::vector<uint32_t> MatieresDe(uint32_t metaMatiere) {
  std::vector<uint32_t> matieres;
  // The walk continues as long as the step answers false; the comma expression stores the number,
  // then gives that answer. The list is copied out first so that later calculations are free to
  // move the current subject.
  ParcourirMatieresDeMetaMatiere(metaMatiere, [&] { return matieres.push_back(TableMatiere().NumeroCourant()), false; });
  return matieres;
}
uint32_t NiveauDe(uint32_t classe) {
  return TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau : 0;
}

// The father records of the history that `garder` accepts (every year).
std::vector<AH> Peres(const std::function<bool(const AH&)>& garder) {
  std::vector<AH> peres;
  TableHistorique().Parcourir([&] {
    const AH& h = HistoriqueCourant();
    if (h.EstPere != 0 && garder(h)) peres.push_back(h);
    return false;
  });
  return peres;
}
// The records of a teacher: his fathers, and the sons whose father lost the teacher.
std::vector<AH> EnregistrementsProfesseur(uint32_t professeur) {
  std::vector<AH> r;
  TableProfesseur().SurReference(professeur, [&] {
    ParcourirHistoriquesProfesseur([&] { return r.push_back(HistoriqueCourant()), false; }, TOUTES_ANNEES, false);
    return true;
  });
  return r;
}
TNote Moyenne(const std::vector<AH>& enregistrements, int32_t annee, const std::function<bool(const AH&)>& garder,
              TNote AH::*champ) {
  // Gathers one field, chosen by the member pointer, from the records of that year that pass the
  // filter. The same records can thus give the student's average or the class's. A year without a
  // match gives NOTE_AUCUNE.
  std::vector<TNote> notes;
  for (const AH& h : enregistrements)
    if (h.Annee == annee && garder(h)) notes.push_back(h.*champ);
  return MoyenneNotes(notes);
}
uint32_t PremierProfesseur(const std::vector<AH>& enregistrements, int32_t annee,
                           const std::function<bool(const AH&)>& garder) {
  for (const AH& h : enregistrements)
    if (h.Annee == annee && garder(h)) return h.NumeroProfesseur;
  return 0;
}

// The mean over the meta-subject's subjects of `calcul`(subject).
TNote MoyenneSurMatieres(uint32_t metaMatiere, const std::function<TNote(uint32_t)>& calcul) {
  std::vector<TNote> notes;
  // This is a mean of means: each subject counts once, however many grades lie behind it, and a
  // subject without a real average does not lower the result.
  for (uint32_t m : MatieresDe(metaMatiere)) notes.push_back(calcul(m));
  return MoyenneNotes(notes);
}
// The class's average over the meta-subject's subjects for the period selection in force.
TNote MoyenneClasseMetaMatiere(uint32_t classe, uint32_t metaMatiere) {
  TNote n = NOTE_AUCUNE;
  // The average is computed for the class made current here. With no subject, or no such class,
  // the result stays NOTE_AUCUNE.
  TableClasse().SurReference(classe, [&] {
    const std::vector<uint32_t> matieres = MatieresDe(metaMatiere);
    if (!matieres.empty()) n = CalculerMoyennesClasseMatieres(matieres, 0).Ponderee;
    return true;
  });
  return n;
}
TNote MoyenneNiveauMetaMatiere(uint32_t niveau, uint32_t metaMatiere, uint32_t professeur) {
  TNote n = NOTE_AUCUNE;
  TableNiveau().SurReference(niveau, [&] {
    n = MoyenneSurMatieres(metaMatiere,
                           [professeur](uint32_t m) { return CalculerMoyennesNiveauMatiereParClasse(m, professeur).Ponderee; });
    return true;
  });
  return n;
}

TLigneHistorique& Ligne(TTravailHistorique& t, uint32_t cle, uint32_t numero, uint8_t regroupement) {
  // Adding the same key again returns the line already there with its number and kind untouched,
  // so the modes can add a line once per record or service without checking for duplicates.
  auto [it, nouvelle] = t.Lignes.try_emplace(cle);
  if (nouvelle) {
    it->second.Cle = cle;
    it->second.Numero = numero;
    it->second.EstLigneRegroupement = regroupement;
  }
  return it->second;
}

// The years: those of the fathers, the current one unless history only, the last N kept.
void ConstruireAnnees(TTravailHistorique& t, const std::vector<AH>& peres, bool historiqueSeul, int32_t* nombre) {
  // The flag starts at 1 and is lowered by the mode functions as soon as the current year yields a
  // real average. In history only it is lowered at once, as no current year is added and the last
  // year must not be taken for an empty one.
  ModeHistorique().AnneeCouranteSansDonnee = 1;
  std::set<int32_t> annees;
  for (const AH& h : peres) annees.insert(h.Annee);
  if (historiqueSeul)
    ModeHistorique().AnneeCouranteSansDonnee = 0;
  else
    annees.insert(AnneeCouranteHistorique());
  // The set gives the years in ascending order without duplicates, which the binary search of
  // DansAnnees and the trimming of the oldest years both need.
  t.Annees.assign(annees.begin(), annees.end());
  if (nombre == nullptr) return;
  // A count of 0 is replaced by the default, and the replacement is written to the base's settings
  // through the pointer. A negative count keeps every year.
  if (*nombre == 0) *nombre = DonnerNombreAnneesHistorique() + 1;
  // The oldest years go first: with a count of 2, the years 2019 to 2022 become 2021 and 2022.
  if (*nombre > 0 && t.Annees.size() > static_cast<size_t>(*nombre))
    t.Annees.erase(t.Annees.begin(), t.Annees.end() - *nombre);
}
bool DansAnnees(const TTravailHistorique& t, int32_t annee) {
  return std::binary_search(t.Annees.begin(), t.Annees.end(), annee);
}

// Walks the lines in key order; `traitement` answers false to delete its line.
void FiltrerLignes(TTravailHistorique& t, const std::function<bool(TLigneHistorique&)>& traitement) {
  // Erasing returns the next iterator, so a line can be deleted during the walk without losing the
  // place.
  for (auto it = t.Lignes.begin(); it != t.Lignes.end();) it = traitement(it->second) ? std::next(it) : t.Lignes.erase(it);
}

// Group lines take, year by year, the mean of the sub-lines up to the next group line; a group
// line left without any real grade goes.
void RegrouperLignes(TTravailHistorique& t) {
  TLigneHistorique* groupe = nullptr;
  // One list of values per year, restarted at each group line.
  std::vector<std::vector<TNote>> colonnes;
  const auto conclure = [&] {
    if (groupe == nullptr) return;
    groupe->Valeurs.clear();
    for (size_t i = 0; i < t.Annees.size(); ++i) groupe->Valeurs.push_back(MoyenneNotes(colonnes[i]));
  };
  for (auto& [cle, ligne] : t.Lignes) {
    if (ligne.EstLigneRegroupement != 0) {
      conclure();
      groupe = &ligne;
      colonnes.assign(t.Annees.size(), {});
    } else if (groupe != nullptr) {
      for (size_t i = 0; i < t.Annees.size() && i < ligne.Valeurs.size(); ++i) colonnes[i].push_back(ligne.Valeurs[i]);
    }
  }
  // No group line follows the last group, so it is closed here. This must come before the
  // deletion, which judges group lines by the values just written.
  conclure();
  std::erase_if(t.Lignes, [](const auto& l) { return l.second.EstLigneRegroupement != 0 && !AUneNoteReelle(l.second.Valeurs); });
}

void CalculerMoyennesAnnees(TTravailHistorique& t, uint8_t mode) {
  const bool eleve = mode == MH_Eleve || mode == MH_AncienEleve;
  for (size_t i = 0; i < t.Annees.size(); ++i) {
    std::vector<TNote> valeurs, classe;
    for (const auto& [cle, ligne] : t.Lignes) {
      // In teacher mode the group lines already carry the mean of their levels, so the sub-lines
      // are left out and each meta-subject counts once.
      if (mode == MH_Professeur && ligne.EstLigneRegroupement == 0) continue;
      if (i < ligne.Valeurs.size()) valeurs.push_back(ligne.Valeurs[i]);
      if (i < ligne.ValeursClasse.size()) classe.push_back(ligne.ValeursClasse[i]);
    }
    t.MoyennesGenerales.push_back(MoyenneNotes(valeurs));
    if (eleve) t.MoyennesGeneralesClasse.push_back(MoyenneNotes(classe));
  }
}

// ---- The modes ----

void CalculerEleve(TTravailHistorique& t, const TSelectionHistorique& s) {
  const uint32_t eleve = s.Eleve;
  // A student marked as history has no current year: the services are not read and every cell
  // comes from the records.
  const bool seul = TableEleve().Existe(eleve) && CopieArticle<TArticleEleve>(TableEleve(), eleve).Historique != 0;
  const uint32_t classe = s.Classe != 0 ? s.Classe : DonnerClasseAnnuelleDeEleve(eleve);
  const std::vector<AH> peres = Peres([eleve](const AH& h) { return h.NumeroEleve == eleve; });
  ConstruireAnnees(t, peres, seul, &ParametresSuiviHistorique().NombreAnneesEleve);
  // Must run before the lines are built, since records of a year removed here add no line and each
  // line gets one cell per remaining year.
  if (ParametresSuiviHistorique().DerniereAnneeSeulementSiRedoublement != 0) GarderDerniereAnneeParNiveau(s);
  const int32_t courante = AnneeCouranteHistorique();
  const auto enseigne = [&](uint32_t meta) { return MetaMatiereEnseigneeDansClasse(s.ProfesseurConnecte, meta, classe); };
  const auto ajouter = [&](uint32_t meta, bool depuisHistorique) {
    if (!TableMetaMatiere().Existe(meta)) return;
    const TArticleMetaMatiere m = CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), meta);
    if (m.Affichage == 0) return;
    const uint32_t p = s.ProfesseurConnecte;
    // With a connected teacher, a past meta-subject shows if he may see other teachers' data, is
    // head teacher of the class, or teaches it there. One found through the current services shows
    // only on the last condition.
    const bool visible = p == 0 || (depuisHistorique && (ProfesseurVoitDonneesAutresProfesseurs(p, false) != 0 ||
                                                          EstProfesseurPrincipalDeClasse(p, classe))) ||
                         enseigne(meta);
    if (!visible) return;
    // Ranked meta-subjects come first in rank order; those without a rank follow by name. Rank 5
    // gives key 5, while an unranked one in third place by name gives 0x80000003.
    const uint32_t cle = m.Rang != 0xFFFFFFFFu ? m.Rang : 0x80000000u + Place(TableMetaMatiere(), meta);
    Ligne(t, cle, meta, 0);
  };
  for (const AH& h : peres)
    if (DansAnnees(t, h.Annee)) ajouter(h.NumeroMetaMatiere, true);
  if (!seul) {
    const double debut = ParametresBase().DebutAnneeScolaire;
    // The walk covers 365 days, both ends included: the first day of the school year and the 364
    // that follow.
    ParcourirServicesDeEleve(eleve, debut, debut + 364, [&] {
      if (EstServicePrincipal(ServiceCourant())) ajouter(DonnerMetaMatiereDeMatiere(ServiceCourant().Matiere), false);
      return false;
    });
  }
  FiltrerLignes(t, [&](TLigneHistorique& l) {
    const auto deLaLigne = [&l](const AH& h) { return h.NumeroMetaMatiere == l.Numero; };
    for (int32_t annee : t.Annees) {
      if (annee != courante || seul) {
        l.Valeurs.push_back(Moyenne(peres, annee, deLaLigne, &AH::MoyenneEleve));
        l.ValeursClasse.push_back(Moyenne(peres, annee, deLaLigne, &AH::MoyenneClasse));
        continue;
      }
      const std::vector<uint32_t> matieres = MatieresDe(l.Numero);
      TNote v = NOTE_AUCUNE, c = NOTE_AUCUNE;
      TableEleve().SurReference(eleve, [&] { return v = CalculerMoyennesAnnuellesEleveMatieres(matieres, 0, 0).Ponderee, true; });
      l.Valeurs.push_back(v);
      // The current year comes after the past ones, so a line with nothing real by now is dropped,
      // before the cost of the class average.
      if (!AUneNoteReelle(l.Valeurs)) return false;
      {
        TSelectionPeriodeSauvee selection;
        SelectionnerPeriode(1, 6);
        c = MoyenneClasseMetaMatiere(classe, l.Numero);
      }
      // It is the class's average that keeps the current year's column here, so a student without
      // a grade this year still sees the year when his class has results.
      if (EstNoteReelle(c)) ModeHistorique().AnneeCouranteSansDonnee = 0;
      l.ValeursClasse.push_back(c);
    }
    return true;
  });
}

void CalculerClasse(TTravailHistorique& t, uint32_t classe) {
  const bool seul = TableClasse().Existe(classe) && CopieArticle<TArticleClasse>(TableClasse(), classe).Historique != 0;
  const std::vector<AH> peres = Peres([classe](const AH& h) { return h.NumeroClasse == classe; });
  ConstruireAnnees(t, peres, seul, &ParametresSuiviHistorique().NombreAnneesClasse);
  const int32_t courante = AnneeCouranteHistorique();
  const auto ajouter = [&](uint32_t meta) {
    if (meta != 0) Ligne(t, Place(TableMetaMatiere(), meta) * FACTEUR_CLE, meta, 0);
  };
  for (const AH& h : peres)
    if (DansAnnees(t, h.Annee)) ajouter(h.NumeroMetaMatiere);
  // The saved division stays in place until the function returns, so that the averages below are
  // computed under the class's own notation, or the base's default when the class does not exist.
  const TDecoupageSauve decoupage(TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Notation
                                                               : ParametresBase().DecoupageParDefaut);
  if (!seul)
    ParcourirServicesDeClasse(classe, true, [&] {
      // Only main services add a line; sub-services belong to a subject whose main service already
      // brings it in.
      if (EstServicePrincipal(ServiceCourant())) ajouter(DonnerMetaMatiereDeMatiere(ServiceCourant().Matiere));
      return false;
    });
  FiltrerLignes(t, [&](TLigneHistorique& l) {
    const auto deLaLigne = [&l](const AH& h) { return h.NumeroMetaMatiere == l.Numero; };
    for (int32_t annee : t.Annees) {
      if (annee != courante || seul) {
        l.Valeurs.push_back(Moyenne(peres, annee, deLaLigne, &AH::MoyenneClasse));
        // Valeurs and Numeros advance together, one entry per year, here with the teacher of the
        // first matching record.
        l.Numeros.push_back(PremierProfesseur(peres, annee, deLaLigne));
        continue;
      }
      const TNote v = MoyenneClasseMetaMatiere(classe, l.Numero);
      if (EstNoteReelle(v)) ModeHistorique().AnneeCouranteSansDonnee = 0;
      l.Valeurs.push_back(v);
      if (!AUneNoteReelle(l.Valeurs)) return false;
      const std::vector<uint32_t> profs = EstNoteReelle(v) ? DonnerProfesseursMetaMatiereClasse(classe, l.Numero)
                                                           : std::vector<uint32_t>{};
      // Without a real average no teacher is looked up, and 0 fills the place so that the numbers
      // stay aligned with the years.
      l.Numeros.push_back(profs.empty() ? 0 : profs.front());
    }
    return true;
  });
}

void CalculerNiveau(TTravailHistorique& t, uint32_t niveau) {
  const std::vector<AH> peres = Peres([niveau](const AH& h) { return h.NumeroNiveau == niveau; });
  ConstruireAnnees(t, peres, false, &ParametresSuiviHistorique().NombreAnneesClasse);
  const int32_t courante = AnneeCouranteHistorique();
  const auto ajouter = [&](uint32_t meta) {
    if (meta != 0) Ligne(t, Place(TableMetaMatiere(), meta) * FACTEUR_CLE, meta, 0);
  };
  for (const AH& h : peres)
    if (DansAnnees(t, h.Annee)) ajouter(h.NumeroMetaMatiere);
  // Every meta-subject attached to the level gets a candidate line, even without a record; the
  // test at the end of the filter removes those with no real grade in any year.
  ParcourirMetaMatieresDeNiveau(niveau, [&] { return ajouter(TableMetaMatiere().NumeroCourant()), false; });
  FiltrerLignes(t, [&](TLigneHistorique& l) {
    for (int32_t annee : t.Annees) {
      if (annee != courante) {
        l.Valeurs.push_back(
            Moyenne(peres, annee, [&l](const AH& h) { return h.NumeroMetaMatiere == l.Numero; }, &AH::MoyenneEleve));
        continue;
      }
      // Teacher 0 asks for the level's average without restricting it to one teacher.
      const TNote v = MoyenneNiveauMetaMatiere(niveau, l.Numero, 0);
      if (EstNoteReelle(v)) ModeHistorique().AnneeCouranteSansDonnee = 0;
      l.Valeurs.push_back(v);
    }
    return AUneNoteReelle(l.Valeurs);
  });
}

void CalculerProfesseur(TTravailHistorique& t, uint32_t professeur) {
  const bool seul =
      TableProfesseur().Existe(professeur) && CopieArticle<TArticleProfesseur>(TableProfesseur(), professeur).Historique != 0;
  const std::vector<AH> enregistrements = EnregistrementsProfesseur(professeur);
  ConstruireAnnees(t, enregistrements, seul, &ParametresSuiviHistorique().NombreAnneesProfesseur);
  const int32_t courante = AnneeCouranteHistorique();
  const auto ajouter = [&](uint32_t meta, uint32_t niveau) {
    if (meta == 0 || niveau == 0) return;
    // The meta-subject is the group and the level its sub-line. Both are added each time, and the
    // group key, a multiple of 100000, sorts ahead of its levels.
    const uint32_t cle = Place(TableMetaMatiere(), meta) * FACTEUR_CLE;
    Ligne(t, cle, meta, 1);
    Ligne(t, cle + Place(TableNiveau(), niveau), niveau, 0);
  };
  for (const AH& h : enregistrements)
    if (DansAnnees(t, h.Annee)) ajouter(h.NumeroMetaMatiere, h.NumeroNiveau);
  // The classes of each level where the teacher has a main service, by meta-subject.
  std::map<std::pair<uint32_t, uint32_t>, std::set<uint32_t>> classesCourantes;
  if (!seul)
    ParcourirServicesDeProfesseur(professeur, [&] {
      const TArticleService& sv = ServiceCourant();
      // A service is kept only if its own teacher field names this teacher, as the walk may
      // present others.
      if (!EstServicePrincipal(sv) || sv.Professeur != professeur) return false;
      const uint32_t meta = DonnerMetaMatiereDeMatiere(sv.Matiere), niveau = NiveauDe(sv.Classe);
      ajouter(meta, niveau);
      if (meta != 0 && niveau != 0) classesCourantes[{meta, niveau}].insert(sv.Classe);
      return false;
    });
  uint32_t meta = 0;
  FiltrerLignes(t, [&](TLigneHistorique& l) {
    // The group line records its meta-subject for the sub-lines that follow, whose own number is
    // only the level. This depends on the walk being in key order.
    if (l.EstLigneRegroupement != 0) return meta = l.Numero, true;
    const auto deLaLigne = [&](const AH& h) { return h.NumeroMetaMatiere == meta && h.NumeroNiveau == l.Numero; };
    for (int32_t annee : t.Annees) {
      if (annee != courante || seul) {
        l.Valeurs.push_back(Moyenne(enregistrements, annee, deLaLigne, &AH::MoyenneEleve));
        // The set counts each class once, although a class has a record for each of its students.
        // In this mode Numeros therefore holds a number of classes, not a record number.
        std::set<uint32_t> classes;
        for (const AH& h : enregistrements)
          if (h.Annee == annee && deLaLigne(h)) classes.insert(h.NumeroClasse);
        l.Numeros.push_back(static_cast<uint32_t>(classes.size()));
        continue;
      }
      const TNote v = MoyenneNiveauMetaMatiere(l.Numero, meta, professeur);
      if (EstNoteReelle(v)) ModeHistorique().AnneeCouranteSansDonnee = 0;
      l.Valeurs.push_back(v);
      if (!AUneNoteReelle(l.Valeurs)) return false;
      // The number of classes is given only with a real average, in agreement with an empty cell.
      l.Numeros.push_back(EstNoteReelle(v) ? static_cast<uint32_t>(classesCourantes[{meta, l.Numero}].size()) : 0);
    }
    return true;
  });
  // Comes last, because group lines have no values until all their sub-lines are filled and the
  // empty ones removed.
  RegrouperLignes(t);
}

void CalculerMetaMatiere(TTravailHistorique& t, uint32_t meta) {
  const std::vector<AH> peres = Peres([meta](const AH& h) { return h.NumeroMetaMatiere == meta; });
  // With no count passed, every year found in the records is kept, along with the current one.
  ConstruireAnnees(t, peres, false, nullptr);
  const int32_t courante = AnneeCouranteHistorique();
  const auto ajouter = [&](uint32_t classe, uint32_t niveau) {
    if (classe == 0 || niveau == 0) return;
    // Here the level is the group and the class its sub-line: level in place 2 and class in place
    // 7 give the keys 200000 and 200007.
    const uint32_t cle = Place(TableNiveau(), niveau) * FACTEUR_CLE;
    Ligne(t, cle, niveau, 1);
    Ligne(t, cle + Place(TableClasse(), classe), classe, 0);
  };
  for (const AH& h : peres)
    if (DansAnnees(t, h.Annee)) ajouter(h.NumeroClasse, h.NumeroNiveau);
  for (uint32_t matiere : MatieresDe(meta))
    ParcourirServicesDeMatiere(matiere, [&] {
      if (EstServicePrincipal(ServiceCourant())) ajouter(ServiceCourant().Classe, NiveauDe(ServiceCourant().Classe));
      return false;
    });
  FiltrerLignes(t, [&](TLigneHistorique& l) {
    if (l.EstLigneRegroupement != 0) return true;
    const auto deLaLigne = [&l](const AH& h) { return h.NumeroClasse == l.Numero; };
    for (int32_t annee : t.Annees) {
      if (annee != courante) {
        l.Valeurs.push_back(Moyenne(peres, annee, deLaLigne, &AH::MoyenneClasse));
        l.Numeros.push_back(PremierProfesseur(peres, annee, deLaLigne));
        continue;
      }
      // Each line is another class, so the division is set again for each of them rather than once
      // for the whole calculation.
      const TDecoupageSauve decoupage(TableClasse().Existe(l.Numero)
                                          ? CopieArticle<TArticleClasse>(TableClasse(), l.Numero).Notation
                                          : ParametresBase().DecoupageParDefaut);
      const TNote v = MoyenneClasseMetaMatiere(l.Numero, meta);
      if (EstNoteReelle(v)) ModeHistorique().AnneeCouranteSansDonnee = 0;
      l.Valeurs.push_back(v);
      if (!AUneNoteReelle(l.Valeurs)) return false;
      const std::vector<uint32_t> profs =
          EstNoteReelle(v) ? DonnerProfesseursMetaMatiereClasse(l.Numero, meta) : std::vector<uint32_t>{};
      l.Numeros.push_back(profs.empty() ? 0 : profs.front());
    }
    return true;
  });
  RegrouperLignes(t);
}

}  // namespace

TModeHistorique& ModeHistorique() {
  static TModeHistorique mode;
  return mode;
}

TParametresSuiviHistorique& ParametresSuiviHistorique(int32_t indice) {
  // An index outside the bases stands for the current one. The result is a reference into the
  // base's settings, so what a caller writes through it stays there.
  if (indice < 0 || indice >= NOMBRE_BASES) indice = IndiceBaseCourante();
  return ParametresBase(indice).Historique;
}

std::unique_ptr<TTravailHistorique>& TravailHistorique() {
  static std::unique_ptr<TTravailHistorique> travail;
  return travail;
}

void InitialiserTravailHistorique() {
  // Empties the work object but does not create one: while the pointer is null, calculations
  // return at once and the walks find no lines.
  if (TravailHistorique()) *TravailHistorique() = TTravailHistorique{};
}
void LibererTravailHistorique() { TravailHistorique().reset(); }

void CalculerHistorique(uint8_t mode, const TSelectionHistorique& selection) {
  if (!TravailHistorique()) return;
  // The former result is cleared before the selection is checked, so a selection with no record
  // leaves an empty history instead of the previous one.
  InitialiserTravailHistorique();
  TTravailHistorique& t = *TravailHistorique();
  ModeHistorique().Mode = mode;
  switch (mode) {
    case MH_Eleve:
    case MH_AncienEleve:
      if (selection.Eleve == 0) return;
      CalculerEleve(t, selection);
      break;
    case MH_ClasseOuNiveau:
      // A level takes precedence when both a level and a class are selected, and ModeNiveau tells
      // the reader which of the two was computed.
      t.ModeNiveau = selection.Niveau != 0;
      if (selection.Niveau != 0)
        CalculerNiveau(t, selection.Niveau);
      else if (selection.Classe != 0)
        CalculerClasse(t, selection.Classe);
      else
        return;
      break;
    case MH_Professeur:
      if (selection.Professeur == 0) return;
      CalculerProfesseur(t, selection.Professeur);
      break;
    case MH_MetaMatiere:
      if (selection.MetaMatiere == 0) return;
      CalculerMetaMatiere(t, selection.MetaMatiere);
      break;
    default:
      return;
  }
  // A current year that no line holds a value for is no column: it goes with its cells.
  if (ModeHistorique().AnneeCouranteSansDonnee != 0 && !t.Annees.empty() && t.Annees.back() == AnneeCouranteHistorique()) {
    t.Annees.pop_back();
    // Lists are only shortened, never lengthened: those a mode does not fill stay empty. This
    // precedes the yearly averages, which then have one entry per remaining column.
    for (auto& [cle, l] : t.Lignes)
      for (auto* liste : {&l.Valeurs, &l.ValeursClasse})
        if (liste->size() > t.Annees.size()) liste->resize(t.Annees.size());
    for (auto& [cle, l] : t.Lignes)
      if (l.Numeros.size() > t.Annees.size()) l.Numeros.resize(t.Annees.size());
  }
  CalculerMoyennesAnnees(t, mode);
}

void GarderDerniereAnneeParNiveau(const TSelectionHistorique& selection) {
  if (!TravailHistorique()) return;
  std::vector<int32_t>& annees = TravailHistorique()->Annees;
  if (annees.size() < 2) return;
  std::string suivant = DonnerNomNiveauEleveAnnee(selection.Eleve, annees.back());
  // Going backwards, erasing a year does not shift those still to be examined. With levels A, A, B
  // over three years, the second A is kept because B follows, and the first is erased because the
  // same level comes next. A year without a known level is kept.
  for (size_t i = annees.size() - 1; i-- > 0;) {
    const std::string nom = DonnerNomNiveauEleveAnnee(selection.Eleve, annees[i]);
    if (!nom.empty() && nom == suivant) annees.erase(annees.begin() + static_cast<std::ptrdiff_t>(i));
    suivant = nom;
  }
}

bool ParcourirLignesHistorique(const std::function<bool(const TLigneHistorique&)>& traitement) {
  if (!TravailHistorique()) return false;
  for (const auto& [cle, ligne] : TravailHistorique()->Lignes)
    if (traitement(ligne)) return true;
  return false;
}
bool ExisteLigneHistorique(uint32_t cle) { return TravailHistorique() && TravailHistorique()->Lignes.contains(cle); }
void SupprimerLigneHistorique(uint32_t cle) {
  if (TravailHistorique()) TravailHistorique()->Lignes.erase(cle);
}

std::string TexteAnneeScolaire(int32_t annee) { return TexteAnneeHistorique(annee); }

namespace {
// The student's first father of that year (by key order), when any.
bool PereEleveAnnee(uint32_t eleve, int32_t annee, AH& pere) {
  for (const AH& h : Peres([&](const AH& h) { return h.NumeroEleve == eleve && h.Annee == annee; }))
    return pere = h, true;
  return false;
}
std::string NomNiveau(uint32_t niveau) {
  return TableNiveau().Existe(niveau) ? CopieArticle<TArticleNiveau>(TableNiveau(), niveau).Nom.Lire() : std::string();
}
std::string NomClasse(uint32_t classe) {
  return TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire() : std::string();
}
}  // namespace

std::string DonnerNomNiveauEleveAnnee(uint32_t eleve, int32_t annee) {
  // The current year is read from the student's class, as its history records may not exist yet;
  // other years come from his record of that year. An unknown level gives an empty name.
  if (annee == AnneeCouranteHistorique()) return NomNiveau(NiveauDe(DonnerClasseAnnuelleDeEleve(eleve)));
  AH pere{};
  return PereEleveAnnee(eleve, annee, pere) ? NomNiveau(pere.NumeroNiveau) : std::string();
}
std::string DonnerNomClasseEleveAnnee(uint32_t eleve, int32_t annee) {
  if (annee == AnneeCouranteHistorique()) return NomClasse(DonnerClasseAnnuelleDeEleve(eleve));
  AH pere{};
  return PereEleveAnnee(eleve, annee, pere) ? NomClasse(pere.NumeroClasse) : std::string();
}

std::vector<uint32_t> DonnerProfesseursMetaMatiereClasse(uint32_t classe, uint32_t metaMatiere) {
  std::vector<uint32_t> professeurs;
  // Lists each teacher once, in the order of the walk; the class and meta-subject modes show the
  // first one.
  ParcourirServicesDeClasse(classe, true, [&] {
    const TArticleService& s = ServiceCourant();
    if (EstServicePrincipalSansLien(TableService().NumeroCourant()) && DonnerMetaMatiereDeMatiere(s.Matiere) == metaMatiere &&
        std::find(professeurs.begin(), professeurs.end(), s.Professeur) == professeurs.end())
      professeurs.push_back(s.Professeur);
    return false;
  });
  return professeurs;
}

int32_t AnneeCouranteHistorique() {
  // The year is that of the first week's start, or of the start of the school year when that date
  // is 0. The same value decides which column is computed live, so it must agree with the years
  // stored in the records.
  const TDateTime premier = DebutPremiereSemaine();
  return AnneeDeDate(premier != 0 ? premier : ParametresBase().DebutAnneeScolaire);
}

}  // namespace korvale
