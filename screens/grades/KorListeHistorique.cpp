#include "screens/grades/KorListeHistorique.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

// The sort value of a row for a column: names as they stand, numbers zero-padded.
std::string KorListeHistoriqueValeur(const std::string& colonne, const TLigneListeHistorique& l) {
  char nombre[16];
  if (colonne == "ColListeAnnee") return std::snprintf(nombre, sizeof nombre, "%06d", l.Annee), nombre;
  if (colonne == "ColListeClasse") return DonnerNomClasseDeReference(l.Classe);
  if (colonne == "ColListeMetaMatiere") return DonnerLibelleMetaMatiereDeReference(l.MetaMatiere, false);
  if (colonne == "ColListeProfesseur") return DonnerNomProfesseurDeReference(l.Professeur, false, 0);
  if (colonne == "ColListeEtab") return DonnerLibelleEtablissement(l.Etablissement);
  if (!TableHistorique().Existe(l.Historique)) return {};
  const TArticleHistorique h = CopieArticle<TArticleHistorique>(TableHistorique(), l.Historique);
  if (colonne == "ColListeNiveau") return DonnerNomNiveauDeReference(h.NumeroNiveau, false);
  if (colonne == "ColListeMoyEleve") return std::snprintf(nombre, sizeof nombre, "%05u", unsigned(h.MoyenneEleve)), nombre;
  return {};
}

}  // namespace

TListeHistorique& ListeHistoriqueArchive() {
  static TListeHistorique liste;
  return liste;
}

void ConstruireTableListeHistorique(int32_t annee) {
  TListeHistorique& liste = ListeHistoriqueArchive();
  liste.Lignes.clear();
  if (TableHistorique().Xi())
    ParcourirHistoriquesAnnee(
        [&] {
          const TArticleHistorique& h = HistoriqueCourant();
          liste.Lignes.push_back({h.Annee, h.NumeroClasse, h.NumeroProfesseur, h.NumeroEtablissement, h.NumeroMetaMatiere,
                                  TableHistorique().NumeroCourant(), {}, {}});
          return false;
        },
        annee, true);
  CalculerClesTriListeHistorique();
}

void CalculerClesTriListeHistorique() {
  TListeHistorique& liste = ListeHistoriqueArchive();
  for (TLigneListeHistorique& l : liste.Lignes) {
    l.Cle1 = KorListeHistoriqueValeur(liste.ColonneTri1, l);
    l.Cle2 = KorListeHistoriqueValeur(liste.ColonneTri2, l);
  }
  std::sort(liste.Lignes.begin(), liste.Lignes.end(), [](const TLigneListeHistorique& a, const TLigneListeHistorique& b) {
    return std::tie(a.Cle1, a.Cle2, a.Historique) < std::tie(b.Cle1, b.Cle2, b.Historique);
  });
}

void RetrierListeHistoriqueEnGardantSelection(TLumStringList& liste, const std::string& colonne1,
                                              const std::string& colonne2) {
  TListeHistorique& l = ListeHistoriqueArchive();
  std::vector<uint32_t> choisis;
  for (int32_t k = 1; k <= liste.DonnerNombreLignesSelectionnees(); ++k)
    if (const int32_t r = liste.DonnerLigneSelectionnee(k); r >= 1 && size_t(r) <= l.Lignes.size())
      choisis.push_back(l.Lignes[size_t(r - 1)].Historique);
  l.ColonneTri1 = colonne1.substr(0, 30);
  l.ColonneTri2 = colonne2.substr(0, 30);
  CalculerClesTriListeHistorique();
  liste.SetRowCount(int32_t(l.Lignes.size()) + liste.FixedRows());
  liste.ViderSelection();
  for (uint32_t h : choisis) {
    const auto i = std::find_if(l.Lignes.begin(), l.Lignes.end(), [h](const TLigneListeHistorique& x) { return x.Historique == h; });
    if (i != l.Lignes.end()) liste.AjouterLigneSelectionnee(int32_t(i - l.Lignes.begin()) + 1);
  }
  liste.RendreSelectionVisible();
}

}  // namespace korvale
