#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "screens/general/SelectionCourante.h"

#include <cmath>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/KorLignesDossierEleve.h"

namespace korvale {

namespace {
bool ExisteEleveDansSelection(bool (*critere)()) {
  TTableDomaine& classes = TableClasse();
  if (classes.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(classes);
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  for (uint32_t classe : SelectionCourante().Classes) {
    if (!classes.Existe(classe) || !LireArticleXi(classes.Xi(), classe)) continue;
    if (ParcourirElevesDeClasse(classe, false, debut, fin, critere)) return true;
  }
  return false;
}
}  // namespace

bool EstEleveCourantDemiPension() { return EstRegimeAvecDemiPension(EleveCourant().RegimeCourant); }
bool EstEleveCourantInternat() { return EstRegimeInternat(EleveCourant().RegimeCourant); }
bool ExisteEleveDemiPensionDansSelection() { return ExisteEleveDansSelection(EstEleveCourantDemiPension); }
bool ExisteEleveInternatDansSelection() { return ExisteEleveDansSelection(EstEleveCourantInternat); }

}  // namespace korvale

// ---------------------------------------------------------------- the tree of events

namespace korvale {

PXi TableRecapitulatifElevesClasse = nullptr;

namespace {

constexpr int32_t CLE_VISIBLES = 1;  // kind, shown first, labels
constexpr int32_t CLE_ARBRE = 2;     // kind, labels

std::string Texte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
std::string MotifOuInconnu(const std::string& motif) {
  return motif.empty() ? Texte("KorAffRecapitulatifElevesClasseMotifNonConnu", "Motif non connu") : motif;
}
std::string Le(TDateTime date) { return Texte("KorConstLeMAJ", "Le") + " " + DateCourteVersTexte(date); }
std::string Reglee(bool reglee) {
  return reglee ? Texte("KorAffRecapitulatifElevesClasseReglee", "R\xE9gl\xE9" "e")
                : Texte("KorAffRecapitulatifElevesClasseNonReglee", "Non r\xE9gl\xE9" "e");
}
bool DansFenetre(TDateTime date, TDateTime debut, TDateTime fin) {
  const double jour = std::floor(date);
  return jour >= std::floor(debut) && jour <= std::floor(fin);
}

// The node of kind `genre` and labels `libelles` (the first `niveau` of them) counts one more
// event, created when absent; a leaf is always created.
void AjouterEvenement(uint8_t genre, const std::array<std::string, 4>& libelles, int32_t profondeur,
                      const std::string& commentaire) {
  PXi t = TableRecapitulatifElevesClasse;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  TTexteCourt<255>* champs[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
  for (int32_t niveau = 1; niveau <= 4; ++niveau) {
    n = TNoeudRecapitulatifClasse{};
    n.Genre = genre;
    for (int32_t j = 0; j < niveau; ++j) champs[j]->Ecrire(libelles[size_t(j)]);
    if (niveau < 4) {
      const TNoeudRecapitulatifClasse cherche = n;
      const uint32_t position = RechercherXi(t, CLE_ARBRE);
      if (position != 0 && position <= DonnerNombreArticlesXi(t)) {
        if (n.Genre == genre && n.Libelle1.Lire() == cherche.Libelle1.Lire() && n.Libelle2.Lire() == cherche.Libelle2.Lire() &&
            n.Libelle3.Lire() == cherche.Libelle3.Lire() && n.Libelle4.Lire() == cherche.Libelle4.Lire()) {
          ++n.Nombre;
          ModifierXi(t);
          continue;
        }
      }
      n = cherche;
      n.Nombre = 1;
    } else {
      n.Commentaire.Ecrire(commentaire);
    }
    n.Niveau = niveau;
    n.Visible = profondeur >= niveau;
    AjouterXi(t);
  }
}

// The events of the current student, of the kinds of `type`.
void AjouterEvenementsEleve(uint8_t type, const std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF>& d, TDateTime debut,
                            TDateTime fin, bool avecCommentaires) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  const std::string nom = DonnerNomEleve(2);
  if (type == 0) {
    if (EstTableServie(".ABE"))
      ParcourirAbsencesEleve([&] {
        const TArticleAbsence& a = AbsenceCourante();
        if (std::floor(DonnerDateDePlace(int32_t(a.PlaceDebut))) > std::floor(fin)) return false;
        if (a.PlaceFin != PLACE_ABSENCE_OUVERTE && std::floor(DonnerDateDePlace(int32_t(a.PlaceFin))) < std::floor(debut))
          return false;
        AjouterEvenement(grcAbsences,
                         {MotifOuInconnu(DonnerLibelleMotifAbsence(a.Motif)), nom, Reglee(a.Reglee != 0),
                          DonnerTextePeriodeAbsence()},
                         d[grcAbsences], "");
        return false;
      });
    if (EstTableServie(".RET"))
      ParcourirRetardsEleve([&] {
        const TArticleRetard& r = RetardCourant();
        if (!DansFenetre(DonnerDateDePlace(int32_t(r.Place)), debut, fin)) return false;
        std::string quand = Texte("KorConstLeMAJ", "Le") + " " + DonnerTexteDateRetard(false) + " " +
                            Texte("KorConstA", "\xE0") + " " + DonnerTexteHeureRetard();
        if (r.Duree != 0) quand += " (" + DonnerTexteDureeRetard() + ")";
        AjouterEvenement(grcRetards,
                         {MotifOuInconnu(DonnerLibelleMotifRetard(r.Motif)), nom,
                          r.Reglee ? Texte("KorAffRecapitulatifElevesClasseRegle", "R\xE9gl\xE9")
                                   : Texte("KorAffRecapitulatifElevesClasseNonRegle", "Non r\xE9gl\xE9"),
                          quand},
                         d[grcRetards], "");
        return false;
      });
    if (EstTableServie(".ABR") && EstEleveCourantDemiPension())
      ParcourirAbsencesRepasEleve([&] {
        const TArticleAbsenceRepas& a = AbsenceRepasCourante();
        if (DansFenetre(a.Date, debut, fin))
          AjouterEvenement(grcAbsencesRepas, {DonnerTexteRepasAbsenceRepas(), nom, Reglee(a.Reglee != 0), Le(a.Date)},
                           d[grcAbsencesRepas], "");
        return false;
      });
    if (EstTableServie(".ABI") && EstEleveCourantInternat())
      ParcourirAbsencesInternatEleve(eleve, [&] {
        const TArticleAbsenceInternat& a = AbsenceInternatCourante();
        if (DansFenetre(a.DateDebut, debut, fin))
          AjouterEvenement(grcAbsencesInternat,
                           {MotifOuInconnu(DonnerLibelleMotifAbsence(a.Motif)), nom, Reglee(a.Reglee != 0),
                            Texte("KorConstLeMAJ", "Le") + " " + DonnerTexteDatesAbsenceInternat(TableAbsenceInternat().NumeroCourant())},
                           d[grcAbsencesInternat], "");
        return false;
      });
  } else if (type == 1) {
    if (EstTableServie(".DOS"))
      ParcourirDossiersEleve(eleve, [&] {
        const TArticleDossier& o = DossierCourant();
        if (o.Extrait != 0 && DansFenetre(o.DateDossier, debut, fin))
          AjouterEvenement(grcDossiers,
                           {DonnerLibelleGenreObjetDossier(uint8_t(o.GenreCategorieDossier)),
                            DonnerNomObjetDossier(o.NumeroObjetDossier), nom, Le(o.DateDossier)},
                           d[grcDossiers], avecCommentaires ? o.Commentaire.Lire() : std::string());
        return false;
      });
  } else if (type == 2) {
    if (EstTableServie(".PUN"))
      ParcourirPunitionsEleveCourant([&] {
        const TArticlePunition& p = PunitionCourante();
        // The punishments hold no reason of their own: they are grouped as without reason.
        if (DansFenetre(p.DateDemande, debut, fin))
          AjouterEvenement(grcPunitions, {MotifOuInconnu(""), DonnerLibelleNaturePunitionDePunition(), nom, Le(p.DateDemande)},
                           d[grcPunitions], "");
        return false;
      });
    if (EstTableServie(".SAN"))
      ParcourirSanctionsEleveCourant([&] {
        const TArticleSanction s = SanctionCourante();
        if (!DansFenetre(s.DateSanction, debut, fin)) return false;
        std::string date = DonnerTexteDateSanction(s);
        if (date.empty()) date = Le(s.DateSanction);
        AjouterEvenement(grcSanctions, {MotifOuInconnu(DonnerNomObjetDossierSanction(s)), DonnerNomNatureSanction(s), nom, date},
                         d[grcSanctions], "");
        return false;
      });
  }
}

}  // namespace

TNoeudRecapitulatifClasse& NoeudRecapitulatifCourant() {
  return *reinterpret_cast<TNoeudRecapitulatifClasse*>(TableRecapitulatifElevesClasse);
}

void CreerTableRecapitulatif(PXi& table) {
  LibererTableRecapitulatif(table);
  CreerXi(table, 0, sizeof(TNoeudRecapitulatifClasse), 2);
  TNoeudRecapitulatifClasse& n = *reinterpret_cast<TNoeudRecapitulatifClasse*>(table);
  const int32_t largeur = int32_t(sizeof n.Libelle1);
  DefinirCleXi(table, CLE_VISIBLES, 6, false);
  DefinirSegmentCleXi(table, CLE_VISIBLES, 1, &n.Genre, 1, ComparerOctets);
  DefinirSegmentCleXi(table, CLE_VISIBLES, 2, &n.Visible, 1, ComparerOctetsDecroissant);
  DefinirCleXi(table, CLE_ARBRE, 5, false);
  DefinirSegmentCleXi(table, CLE_ARBRE, 1, &n.Genre, 1, ComparerOctets);
  const void* libelles[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
  for (int32_t j = 0; j < 4; ++j) {
    DefinirSegmentCleXi(table, CLE_VISIBLES, j + 3, libelles[j], largeur, ComparerChainesSansCasse);
    DefinirSegmentCleXi(table, CLE_ARBRE, j + 2, libelles[j], largeur, ComparerChainesSansCasse);
  }
}

void LibererTableRecapitulatif(PXi& table) {
  if (table) DetruireXi(table);
  table = nullptr;
}

void ChargerRecapitulatifElevesClasse(uint8_t type, const std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF>& deploiements,
                                      TDateTime debut, TDateTime fin, bool avecCommentaires) {
  CreerTableRecapitulatif(TableRecapitulatifElevesClasse);
  if (type == 1) NombresElementsDossier.fill(0);
  if (type > 2) return;
  // Each student once, however many selected classes hold him.
  std::vector<uint32_t> eleves;
  ParcourirElevesClassesSelectionnees(eleves, debut, fin);
  if (eleves.empty()) return;
  TTableDomaine::TPosition position(TableEleve());
  const TDateTime annee = DonnerDebutAnneeScolaireClasses();
  for (uint32_t eleve : eleves) {
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    if (type == 1) AjouterCompteursEleve(eleve, annee, annee + 364);
    AjouterEvenementsEleve(type, deploiements, debut, fin, avecCommentaires);
  }
}

void DeployerRecapitulatif(uint8_t genre, int32_t niveau) {
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr) return;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  for (uint32_t numero = 1; numero <= DonnerNombreArticlesXi(t); ++numero) {
    if (!LireArticleXi(t, numero) || n.Genre != genre) continue;
    const uint8_t visible = n.Niveau <= niveau;
    if (n.Visible != visible) {
      n.Visible = visible;
      ModifierXi(t);
    }
  }
}

void BasculerNoeudRecapitulatif(uint32_t noeud, int32_t niveauDeploiement) {
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr || !LireArticleXi(t, noeud)) return;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  const uint8_t genre = n.Genre;
  const int32_t niveau = n.Niveau;
  // The descendants follow the node in key 2 order while they are deeper.
  std::vector<uint32_t> descendants;
  PositionnerXi(t, CLE_ARBRE, DonnerPositionArticleXi(t, noeud, CLE_ARBRE));
  while (LireSuivantXi(t, CLE_ARBRE) && n.Genre == genre && n.Niveau > niveau) descendants.push_back(DonnerNumeroCourantXi(t));
  if (descendants.empty()) return;
  LireArticleXi(t, descendants.front());
  const bool montrer = n.Visible == 0;
  for (uint32_t d : descendants) {
    LireArticleXi(t, d);
    n.Visible = montrer && !(n.Niveau > niveau + 1 && n.Niveau > niveauDeploiement);
    ModifierXi(t);
  }
}

std::vector<TLigneRecapitulatifClasse> DonnerLignesRecapitulatif(uint8_t genre) {
  std::vector<TLigneRecapitulatifClasse> lignes;
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr) return lignes;
  TGardePositionXi garde(t);
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  for (bool lu = LirePremierXi(t, CLE_VISIBLES); lu; lu = LireSuivantXi(t, CLE_VISIBLES)) {
    if (n.Genre < genre) continue;
    if (n.Genre > genre || n.Visible == 0) break;
    TLigneRecapitulatifClasse l;
    const TTexteCourt<255>* champs[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
    if (n.Niveau >= 1 && n.Niveau <= 4) l.Libelles[size_t(n.Niveau - 1)] = champs[n.Niveau - 1]->Lire();
    l.Nombre = n.Nombre;
    l.Niveau = n.Niveau;
    l.Commentaire = n.Commentaire.Lire();
    l.Noeud = DonnerNumeroCourantXi(t);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace korvale
