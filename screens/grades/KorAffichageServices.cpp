/*
 * Gathers main services from the selected classes or students, turns them into rows followed by
 * their sub-services, and publishes the result in one shared display. RemplirServicesOrdonnes
 * drives the whole path: it collects service numbers without duplicates, builds the rows, sorts
 * them on request and installs them. Sorting uses name-order positions read when a row is built,
 * so a later renaming shows only after another fill. A file-local pointer owns the display, while
 * AffichageServices() is a plain alias that the fill sets and LibererAffichageServices clears.
 */
#include "screens/grades/KorAffichageServices.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "database/xi/Xi.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"

namespace korvale {

namespace {

// Sole owner of the display, kept behind a function so that it is created on first use. Callers of
// AffichageServices() get a borrowed pointer and must not delete it.
std::unique_ptr<TAffichageServices>& Installe() {
  static std::unique_ptr<TAffichageServices> affichage;
  return affichage;
}

// The place of a record in key 2 (name order) of its table; 0 for none.
uint32_t PositionNom(const TTableDomaine& table, uint32_t numero) {
  uint32_t position = 0;
  // The comma expression stores the position and still gives SurReference a true result.
  if (numero != 0 && table.Xi() != nullptr && table.Existe(numero))
    table.SurReference(numero, [&] { return position = DonnerPositionXi(table.Xi(), 2), true; });
  return position;
}

TLigneAffichageServices Ligne(uint32_t service, uint8_t genre, uint32_t pere) {
  const TArticleService a = CopieArticle<TArticleService>(TableService(), service);
  TLigneAffichageServices l;
  l.Genre = genre;
  l.Service = service;
  l.ServicePere = pere;
  // A service without a link, or whose link resolves to 0, is its own reference: service 12 with
  // Lien 0 gets 12. The field is therefore 0 only if the service itself is 0.
  l.ServiceReference = a.Lien != 0 ? DonnerServiceDeNumero(a.Lien) : service;
  if (l.ServiceReference == 0) l.ServiceReference = service;
  // Matiere holds a number in the subject table for a main service but in the sub-subject table
  // for a sub-service. Looking it up in the wrong one would give the position of an unrelated
  // record.
  l.PositionMatiere = genre == 0 ? PositionNom(TableMatiere(), a.Matiere) : PositionNom(TableSousMatiere(), a.Matiere);
  l.PositionProfesseur = PositionNom(TableProfesseur(), a.Professeur);
  l.PositionGroupe = PositionNom(TableGroupe(), a.Groupe);
  l.CoEnseignement = a.CoEnseigne;
  l.Facultatif = a.Facultatif != 0;
  TOptionsDevoirsDuService options;
  options.AvecSousServices = genre == 0;
  l.Devoirs = int32_t(CompterDevoirsServicePeriode(service, options));
  return l;
}

}  // namespace

TAffichageServices*& AffichageServices() {
  static TAffichageServices* courant = nullptr;
  return courant;
}

// An empty selection or another kind still installs a display, with no rows. Classe filters only
// the students' kind.
void RemplirServicesOrdonnes(uint8_t Genre, const std::vector<uint32_t>& Selection, bool AvecOrdre, uint32_t Classe) {
  if (!Installe()) Installe() = std::make_unique<TAffichageServices>();
  AffichageServices() = Installe().get();
  TAffichageServices& affichage = *Installe();
  affichage.Lignes.clear();
  TTableDomaine::TPosition pService(TableService());
  std::vector<uint32_t> principaux;
  const auto ajouter = [&principaux](uint32_t service) {
    // The linear search keeps first-seen order, which the rows follow when AvecOrdre is false. A
    // service reached through two classes or two students is listed once.
    if (std::find(principaux.begin(), principaux.end(), service) == principaux.end()) principaux.push_back(service);
  };
  if (Genre == GENRE_AFFICHAGE_CLASSES) {
    for (uint32_t classe : Selection)
      ParcourirServicesDeClasse(classe, true, [&] {
        // Returning false lets the walk go on to the next service.
        if (ServiceCourant().ServiceMatiere == 1) ajouter(TableService().NumeroCourant());
        return false;
      });
  } else if (Genre == GENRE_AFFICHAGE_ELEVES) {
    const TDescriptionPeriode& periode = DescriptionSelection();
    for (uint32_t eleve : Selection)
      for (uint32_t service : ListerServicesDeEleve(eleve, periode.Debut, periode.Fin)) {
        const TArticleService a = CopieArticle<TArticleService>(TableService(), service);
        if (a.ServiceMatiere != 1) continue;
        // A group service stands in a class through its class part: the class is the part's.
        if (Classe != 0 && a.Classe != 0 && a.Classe != Classe) continue;
        ajouter(service);
      }
  }
  // Rows are built aside and moved into the display at the end; until then the display is empty
  // rather than half filled.
  std::vector<TLigneAffichageServices> lignes;
  for (uint32_t service : principaux) {
    TLigneAffichageServices l = Ligne(service, 0, 0);
    // With students 7 and 9 selected, the services of both are listed but Notes counts for 7
    // alone. For classes it stays 0.
    if (Genre == GENRE_AFFICHAGE_ELEVES && !Selection.empty())
      l.Notes = int32_t(NombreDevoirsNotesEleveService(service, Selection.front()));
    std::vector<uint32_t> sous;
    ParcourirSousServices(service, true, DescriptionSelection(),
                          [&] { return sous.push_back(TableService().NumeroCourant()), false; });
    // Must be set before the push_back below, which copies the row.
    l.SousServices = int32_t(sous.size());
    lignes.push_back(l);
    std::vector<TLigneAffichageServices> rangs;
    for (uint32_t s : sous) {
      TLigneAffichageServices r = Ligne(s, 1, service);
      if (Genre == GENRE_AFFICHAGE_ELEVES && !Selection.empty())
        r.Notes = int32_t(NombreDevoirsNotesEleveService(s, Selection.front(), {}));
      rangs.push_back(r);
    }
    // Sub-services are ordered within their parent here; the sort of main services further down
    // moves whole blocks and leaves this inner order alone.
    if (AvecOrdre)
      std::stable_sort(rangs.begin(), rangs.end(), [](const TLigneAffichageServices& a, const TLigneAffichageServices& b) {
        return std::tie(a.PositionMatiere, a.PositionProfesseur, a.Service) <
               std::tie(b.PositionMatiere, b.PositionProfesseur, b.Service);
      });
    lignes.insert(lignes.end(), rangs.begin(), rangs.end());
  }
  if (AvecOrdre) {
    // Main services by subject, teacher, service; each keeps its sub-services right after it.
    std::vector<std::vector<TLigneAffichageServices>> blocs;
    for (const TLigneAffichageServices& l : lignes) {
      // The first row is a main one, so blocs.back() has a block to refer to. Rows M1, s1, s2, M2
      // give the blocks {M1, s1, s2} and {M2}.
      if (l.Genre == 0) blocs.emplace_back();
      blocs.back().push_back(l);
    }
    // Only the front row, the main service, decides a block's place. Keys (4, 2, 10) and (4, 1,
    // 11) put service 11 first, since the subjects tie and teacher position 1 precedes 2.
    std::stable_sort(blocs.begin(), blocs.end(), [](const auto& a, const auto& b) {
      return std::tie(a.front().PositionMatiere, a.front().PositionProfesseur, a.front().Service) <
             std::tie(b.front().PositionMatiere, b.front().PositionProfesseur, b.front().Service);
    });
    lignes.clear();
    for (const auto& bloc : blocs) lignes.insert(lignes.end(), bloc.begin(), bloc.end());
  }
  affichage.Lignes = std::move(lignes);
}

// Pointers and references taken from the display dangle after this call. The alias is cleared with
// the owner so that screens see nil; the next fill installs a new display.
void LibererAffichageServices() {
  Installe().reset();
  AffichageServices() = nullptr;
}

}  // namespace korvale
