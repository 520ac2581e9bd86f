#include "domain/grades/KorImportHistorique.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

namespace {
using AH = TArticleHistorique;
// Key 3 of the history: year, level, student, meta-subject, subject, teacher, class (unique).
constexpr int32_t CLE_GROUPE_HISTORIQUE = 3;

// Whether `f` stands for the same (year, level, student, meta-subject) as `s`.
bool MemeGroupe(const AH& f, const AH& s) {
  return f.Annee == s.Annee && f.NumeroNiveau == s.NumeroNiveau && f.NumeroEleve == s.NumeroEleve &&
         f.NumeroMetaMatiere == s.NumeroMetaMatiere;
}
bool MemeCombinaison(const AH& f, const AH& s) {
  return f.NumeroMatiere == s.NumeroMatiere && f.NumeroProfesseur == s.NumeroProfesseur &&
         f.NumeroClasse == s.NumeroClasse;
}
// Clears in `a` each of subject, teacher and class that differs from `b`'s.
void GarderCommun(AH& a, const AH& b) {
  if (a.NumeroMatiere != b.NumeroMatiere) a.NumeroMatiere = 0;
  if (a.NumeroProfesseur != b.NumeroProfesseur) a.NumeroProfesseur = 0;
  if (a.NumeroClasse != b.NumeroClasse) a.NumeroClasse = 0;
}
// The count of a record as a whole-number weight (n.00).
TNote Poids(int32_t occurrence) {
  return ComposerNote(static_cast<uint32_t>(std::clamp<int32_t>(occurrence, 0, 127)), 0);
}
// `cible`'s averages become the running mean of its `Occurrence` results and `s`'s.
void Replier(AH& cible, const AH& s) {
  const TNote w = Poids(cible.Occurrence);
  cible.MoyenneEleve = CalculerMoyenneDeuxNotes(cible.MoyenneEleve, s.MoyenneEleve, w, NOTE_UN);
  cible.MoyenneClasse = CalculerMoyenneDeuxNotes(cible.MoyenneClasse, s.MoyenneClasse, w, NOTE_UN);
}

// Creates `a` as a father of itself; its record current.
bool CreerPere(AH a) {
  a.EstPere = 1;
  return CreerHistorique(a) && ModifierPereHistorique(TableHistorique().IdentCourant());
}
bool CreerFils(AH a, uint32_t pere) {
  a.Occurrence = 1;
  a.EstPere = 0;
  a.IdentHistoriquePere = pere;
  return CreerHistorique(a);
}

bool Fusionner(AH s) {
  TTableDomaine& t = TableHistorique();
  if (t.Xi() == nullptr) return false;
  AH modele = s;
  modele.NumeroMatiere = modele.NumeroProfesseur = modele.NumeroClasse = 0;
  if (!t.RechercherDepuis(CLE_GROUPE_HISTORIQUE, OctetsArticle(modele)) || !MemeGroupe(HistoriqueCourant(), s)) {
    s.Occurrence = 1;
    return CreerPere(s);
  }
  if (!EstNoteReelle(s.MoyenneEleve)) return true;
  AH f = HistoriqueCourant();
  const uint32_t numeroF = t.NumeroCourant();
  if (f.NumeroMatiere != 0 && f.NumeroProfesseur != 0 && f.NumeroClasse != 0) {
    // A plain record: the same combination grows, another one splits it under a new father.
    AH c = s;
    GarderCommun(c, f);
    c.MoyenneEleve = CalculerMoyenneDeuxNotes(f.MoyenneEleve, s.MoyenneEleve, Poids(f.Occurrence), NOTE_UN);
    c.MoyenneClasse = CalculerMoyenneDeuxNotes(f.MoyenneClasse, s.MoyenneClasse, Poids(f.Occurrence), NOTE_UN);
    if (MemeCombinaison(f, s)) {
      f.Occurrence += 1;
      f.MoyenneEleve = c.MoyenneEleve;
      f.MoyenneClasse = c.MoyenneClasse;
      return ModifierHistorique(f);
    }
    c.Occurrence = EstNoteReelle(f.MoyenneEleve) ? f.Occurrence + 1 : 1;
    if (!CreerPere(c)) return false;
    const uint32_t pere = t.IdentCourant();
    if (!LireArticleXi(t.Xi(), numeroF)) return false;
    f.IdentHistoriquePere = pere;
    f.EstPere = 0;
    return ModifierHistorique(f) && CreerFils(s, pere);
  }
  // A father: it keeps what all its results share and their running mean.
  GarderCommun(f, s);
  const bool reelle = EstNoteReelle(f.MoyenneEleve);
  Replier(f, s);
  if (reelle) f.Occurrence += 1;
  if (!ModifierHistorique(f)) return false;
  const uint32_t pere = f.Ident;
  s.Occurrence = 1;
  if (!t.Rechercher(CLE_GROUPE_HISTORIQUE, OctetsArticle(s))) return CreerFils(s, pere);
  AH fils = HistoriqueCourant();
  const bool filsReel = EstNoteReelle(fils.MoyenneEleve);
  Replier(fils, s);
  if (filsReel) fils.Occurrence += 1;
  return ModifierHistorique(fils);
}
}  // namespace

TNote CalculerMoyenneDeuxNotes(TNote a, TNote b, TNote coefficientA, TNote coefficientB) {
  TListeNotesMoyenne liste;
  InitialiserListeNotesMoyenne(liste);
  AjouterNoteListeNotesMoyenne(a, coefficientA, false, false, false, NOTE_VINGT, false, liste);
  AjouterNoteListeNotesMoyenne(b, coefficientB, false, false, false, NOTE_VINGT, false, liste);
  const TNote moyenne = CalculerMoyenne(liste, true, NOTE_UN, NOTE_UN, 0);
  LibererListeNotesMoyenne(liste);
  return EstNoteReelle(moyenne) ? moyenne : NOTE_AUCUNE;
}

bool AjouterHistorique(const TArticleHistorique& resultat, bool basePrincipale) {
  TBaseEmpilee base(basePrincipale ? 0 : IndiceBaseCourante());
  return Fusionner(resultat);
}

// ---------------------------------------------------------------- references into the main base

namespace {
// Resolves reference `numero` of table `table` of the current base with `trouver` (a find-or-create
// of KorAppreciationBrevet.h); 0 for no reference or when nothing could be made.
template <class TArticle, class Trouver>
uint32_t Resoudre(const TTableDomaine& table, uint32_t numero, Trouver&& trouver) {
  if (numero == 0 || !table.Existe(numero)) return 0;
  uint32_t principal = 0;
  return trouver(CopieArticle<TArticle>(table, numero), principal) ? principal : 0;
}
}  // namespace

bool ResoudreReferencesHistorique(TArticleHistorique& a) {
  a.NumeroEleve = Resoudre<TArticleEleve>(TableEleve(), a.NumeroEleve, TrouverOuCreerEleve);
  a.NumeroMetaMatiere = Resoudre<TArticleMetaMatiere>(TableMetaMatiere(), a.NumeroMetaMatiere, TrouverOuCreerMetaMatiere);
  uint32_t metaMatiere = a.NumeroMetaMatiere;
  a.NumeroMatiere = Resoudre<TArticleMatiere>(TableMatiere(), a.NumeroMatiere,
                                              [&metaMatiere](const TArticleMatiere& m, uint32_t& numero) {
                                                return TrouverOuCreerMatiere(m, numero, metaMatiere);
                                              });
  a.NumeroProfesseur = Resoudre<TArticleProfesseur>(TableProfesseur(), a.NumeroProfesseur, TrouverOuCreerProfesseur);
  a.NumeroEtablissement =
      Resoudre<TArticleEtablissement>(TableEtablissement(), a.NumeroEtablissement, TrouverOuCreerEtablissement);
  a.NumeroNiveau = Resoudre<TArticleNiveau>(TableNiveau(), a.NumeroNiveau, TrouverOuCreerNiveau);
  const uint32_t niveau = a.NumeroNiveau;
  a.NumeroClasse = Resoudre<TArticleClasse>(TableClasse(), a.NumeroClasse,
                                            [niveau](const TArticleClasse& c, uint32_t& numero) {
                                              return TrouverOuCreerClasse(c, numero, niveau);
                                            });
  return a.NumeroEleve != 0 && a.NumeroMetaMatiere != 0 && a.NumeroNiveau != 0;
}

// ---------------------------------------------------------------- archiving a year

TDecoupageSauve::TDecoupageSauve(uint8_t decoupage) : ancien_(ParametresBase().DecoupageParDefaut) {
  ParametresBase().DecoupageParDefaut = decoupage;
}
TDecoupageSauve::~TDecoupageSauve() { ParametresBase().DecoupageParDefaut = ancien_; }

namespace {


// Deletes every record (fathers and sons) of `annee` in the main base's history.
void SupprimerAnnee(int32_t annee) {
  TBaseEmpilee base(0);
  ParcourirHistoriquesAnnee(SupprimerHistorique, annee, true);
}

// The import of one base: its year, first day, and the class averages of the class being read.
struct TImport {
  int32_t Indice = 0;
  int32_t Annee = 0;
  double Debut = 0;
  uint32_t Classe = 0;
  std::map<uint32_t, TNote> MoyennesClasse;  // service -> the class's yearly average

  double Fin() const { return Debut + 364; }

  // The class's yearly average in each main service whose subject has a meta-subject.
  void CalculerMoyennesClasse() {
    MoyennesClasse.clear();
    ParcourirServicesDeClasse(Classe, true, [this] {
      const TArticleService s = ServiceCourant();
      if (EstServicePrincipal(s) && DonnerMetaMatiereDeMatiere(s.Matiere) != 0)
        MoyennesClasse[TableService().NumeroCourant()] =
            CalculerMoyennesAnnuellesClasseMatiere(s.Matiere, s.Professeur).Ponderee;
      return false;
    });
  }

  // One result per main service of the class, for a student whose class of the year it is.
  bool EtapeServices(uint32_t eleve) {
    if (DonnerClasseAnnuelleDeEleve(eleve) != Classe) return true;
    const TArticleEleve e = EleveCourant();
    bool ok = true;
    ParcourirServicesDeEleve(eleve, Debut, Fin(), [&] {
      const TArticleService s = ServiceCourant();
      const uint32_t service = TableService().NumeroCourant();
      if (!EstServicePrincipal(s) || s.Classe == 0 || s.Classe != Classe) return false;
      TArticleHistorique h;
      InitialiserArticleHistorique(h);
      h.NumeroEleve = eleve;
      h.NumeroMatiere = s.Matiere;
      h.NumeroClasse = s.Classe;
      h.NumeroNiveau = CopieArticle<TArticleClasse>(TableClasse(), s.Classe).Niveau;
      h.NumeroMetaMatiere = DonnerMetaMatiereDeMatiere(s.Matiere);
      h.NumeroProfesseur = s.Professeur;
      h.NumeroEtablissement = e.EtablissementCourant;
      if (h.NumeroMetaMatiere == 0) return false;
      h.MoyenneEleve = CalculerMoyennesAnnuellesEleveService(service, 0, s.Classe).Ponderee;
      const auto classe = MoyennesClasse.find(service);
      h.MoyenneClasse = classe != MoyennesClasse.end() ? classe->second : NOTE_AUCUNE;
      h.Annee = Annee;
      if (!ResoudreReferencesHistorique(h)) return false;  // nothing of the main base to hang it on
      ok = AjouterHistorique(h, true);
      return !ok;
    });
    return ok;
  }

  // The student's "4EME" brevet appreciations of this base replace those of the main base when
  // the student is now in "3EME" there, one year later (two for a student repeating the year).
  void ReporterAppreciationsBrevet(uint32_t eleve) {
    uint32_t principal = 0;
    if (!TrouverOuCreerEleve(EleveCourant(), principal) || principal == 0) return;
    {
      TBaseEmpilee base(0);
      const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), principal);
      const bool qualifie = EstClasseDeTroisieme(DonnerClasseAnnuelleDeEleve(principal)) &&
                            (EstAnneePrecedente(Debut) || (e.RedoublementCourant != 0 && EstAnneeAvantPrecedente(Debut)));
      if (!qualifie) return;
      const uint32_t quatrieme = DonnerReferenceNiveauQuatriemeOuTroisieme(0);
      TableEleve().SurReference(principal, [quatrieme] {
        ParcourirAppreciationsBrevetDeEleve(SupprimerAppreciationBrevetDansLot, quatrieme);
        return true;
      });
    }
    TableEleve().SurReference(eleve, [] {
      ParcourirAppreciationsBrevetDeEleve(CopierAppreciationBrevetDansBasePrincipale,
                                          DonnerReferenceNiveauQuatriemeOuTroisieme(0));
      return true;
    });
  }

  bool EtapeClasse() {
    Classe = TableClasse().NumeroCourant();
    TDecoupageSauve decoupage(ClasseCourante().Notation);
    CalculerMoyennesClasse();
    bool ok = true;
    ParcourirElevesDeClasse(Classe, false, Debut, Fin(), [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      ok = EtapeServices(eleve);
      if (ok && Indice != 0) ReporterAppreciationsBrevet(eleve);
      return !ok;
    });
    MoyennesClasse.clear();
    return ok;
  }
};

}  // namespace

bool CopierHistoriquesAnterieurs(int32_t indice) {
  if (indice <= 0 || indice >= NOMBRE_BASES) return false;
  TBaseEmpilee base(indice);
  const int32_t annee = AnneeDeDate(ParametresBase().DebutAnneeScolaire);
  TTableDomaine& t = TableHistorique();
  if (t.Xi() == nullptr) return true;
  // Each result once: the sons and the records alone; a father is rebuilt from its sons.
  std::set<int32_t> annees;
  std::vector<uint32_t> resultats;
  std::set<uint32_t> peresAvecFils;
  t.Parcourir([&] {
    const TArticleHistorique& h = HistoriqueCourant();
    if (h.EstPere == 0) peresAvecFils.insert(h.IdentHistoriquePere);
    return false;
  });
  t.Parcourir([&] {
    const TArticleHistorique& h = HistoriqueCourant();
    annees.insert(h.Annee);
    if (h.Annee < annee && (h.EstPere == 0 || !peresAvecFils.contains(h.Ident))) resultats.push_back(t.NumeroCourant());
    return false;
  });
  for (int32_t a : annees)
    if (a < annee) SupprimerAnnee(a);
  for (uint32_t numero : resultats) {
    TArticleHistorique h = CopieArticle<TArticleHistorique>(t, numero);
    h.Ident = 0;
    h.Position = 0;
    if (ResoudreReferencesHistorique(h) && !AjouterHistorique(h, true)) return false;
  }
  return true;
}

bool ImporterHistorique(int32_t indice) {
  if (indice < 0 || indice >= NOMBRE_BASES) return false;
  TImport import;
  import.Indice = indice;
  import.Debut = ParametresBase(indice).DebutAnneeScolaire;
  import.Annee = AnneeDeDate(import.Debut);
  SupprimerAnnee(import.Annee);
  TBaseEmpilee base(indice);
  bool ok = true;
  ParcourirClasses([&] { return !(ok = import.EtapeClasse()); });
  return ok && (indice == 0 || CopierHistoriquesAnterieurs(indice));
}

bool ImporterHistoriqueBasePrincipale() {
  if (!ImporterHistorique(0))
    throw Exception("Archivage des moyennes interrompu : l'historique de l'ann\xE9" "e n'a pas pu \xEA" "tre \xE9" "crit");
  return true;
}

void InitialiserImportHistorique() {
  EnregistrerEtapeNettoyage("KorNettoyageArchivageDesMoyennes", "KorImportHistorique",
                            [] { ImporterHistoriqueBasePrincipale(); });
}

}  // namespace korvale
