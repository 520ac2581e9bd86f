#include "screens/grades/EcnDevoir.h"

#include <algorithm>
#include <cmath>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"

namespace korvale {

std::vector<uint32_t> PeriodesDuDecoupageDevoir(uint8_t notation) {
  switch (notation) {
    case 1: return {1, 2, 3};
    case 2: return {4, 5};
    case 3: return {6};
    default: return {};
  }
}

uint32_t PeriodeParDefautDevoir(uint8_t notation, uint32_t courante, const std::function<bool(uint32_t)>& ouverteEtNotee) {
  const std::vector<uint32_t> cycle = PeriodesDuDecoupageDevoir(notation);
  if (cycle.empty()) return courante;
  if (courante != 0 && ouverteEtNotee(courante)) return courante;
  const auto place = std::find(cycle.begin(), cycle.end(), courante);
  const std::size_t depart = place != cycle.end() ? static_cast<std::size_t>(place - cycle.begin()) : cycle.size() - 1;
  for (std::size_t k = 1; k <= cycle.size(); ++k) {
    const uint32_t p = cycle[(depart + k) % cycle.size()];
    if (p == courante) break;
    if (ouverteEtNotee(p)) return p;
  }
  return courante;
}

std::vector<TLigneDevoir> LignesDevoir(uint32_t service, uint32_t devoir, bool creation) {
  std::vector<TLigneDevoir> lignes;
  TArticleService a;
  if (!LireService(service, a)) return lignes;
  std::vector<uint32_t> services = a.Classe == 0 && a.Groupe != 0 ? ListerServicesRegroupes(service)
                                                                  : std::vector<uint32_t>{service};
  for (uint32_t s : services) {
    TLigneDevoir l;
    l.Service = s;
    if (creation) {
      TArticleService r;
      const uint8_t notation = LireService(s, r) ? DonnerNotationClasseDeReference(r.Classe) : 0;
      l.Periode1 = PeriodeParDefautDevoir(notation, DonnerNumeroPeriodeDeDecoupage(notation), [s](uint32_t p) {
        return EstServiceNoteDansPeriode(s, p) && !EstClotureNotesPourService(p, s);
      });
    } else {
      TTableDomaine::TPosition position(TableRelationDevoirService());
      if (RechercherRelationDevoirService(devoir, s)) {
        l.Periode1 = RelationDevoirServiceCourante().Periode;
        l.Periode2 = RelationDevoirServiceCourante().SecondePeriode;
      }
    }
    lignes.push_back(l);
  }
  return lignes;
}

bool EstPeriodeClotureeEtDevoirNote(uint32_t periode, uint32_t service, uint32_t devoir) {
  if (periode == 0 || devoir == 0 || !EstClotureNotesPourService(periode, service)) return false;
  TArticleService a;
  if (!LireService(service, a) || !TableDevoir().Existe(devoir)) return false;
  const double date = CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date;
  return ParcourirNotesDuDevoir(devoir, [&] {
    return a.Classe == 0 || DonnerClasseDeEleveALaDate(NoteDEleveCourante().Eleve, date) == a.Classe;
  });
}

bool EstDevoirFige(const TValeursDevoir& v) {
  if (v.Creation) return false;
  return std::any_of(v.Lignes.begin(), v.Lignes.end(), [&v](const TLigneDevoir& l) {
    return EstPeriodeClotureeEtDevoirNote(l.Periode1, l.Service, v.Devoir) ||
           EstPeriodeClotureeEtDevoirNote(l.Periode2, l.Service, v.Devoir);
  });
}

TActivationDevoir CalculerActivationDevoir(bool modifiable, bool verrouille, bool fige) {
  const bool editable = modifiable && !verrouille;
  TActivationDevoir a;
  a.InfosDevoir = editable && !fige;
  a.InfosServices = editable;
  a.Verrou = modifiable && !fige;
  a.CreerValider = modifiable;
  return a;
}

bool LimiterCommentaireDevoir(std::string& texteUtf8) {
  std::string texte = UTF8VersPageDeCode(texteUtf8, kPageDeCode1252);
  if (texte.size() <= LONGUEUR_COMMENTAIRE_DEVOIR) return false;
  texte.resize(LONGUEUR_COMMENTAIRE_DEVOIR);
  texteUtf8 = PageDeCodeVersUTF8(texte, kPageDeCode1252);
  return true;
}

std::string TexteConfirmationBaremeDevoir(TNote nouveau) {
  return TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme1", "Passer le bar\xE8me \xE0") + " " +
         BaremeVersChaine(nouveau, false) + " " +
         TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme2",
                             "ram\xE8nera les notes sup\xE9rieures au nouveau bar\xE8me.") +
         "\r" + TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme3", "Voulez-vous continuer ?");
}

bool BaremeDemandeConfirmation(const TValeursDevoir& v, TNote nouveau) {
  if (v.Creation || nouveau >= v.Bareme || v.Devoir == 0) return false;
  return ParcourirNotesDuDevoir(v.Devoir, [] { return true; });
}

std::string RefusEditionPeriodeDevoir(const TValeursDevoir& v, std::size_t ligne, bool seconde) {
  if (ligne >= v.Lignes.size()) return "EcnDevoirModifierPeriodeClotureeEtDevoirNote";
  const TLigneDevoir& l = v.Lignes[ligne];
  return EstPeriodeClotureeEtDevoirNote(seconde ? l.Periode2 : l.Periode1, l.Service, v.Devoir)
             ? "EcnDevoirModifierPeriodeClotureeEtDevoirNote"
             : "";
}

std::string ChangerPeriodeLigneDevoir(TValeursDevoir& v, std::size_t ligne, bool seconde, uint32_t periode) {
  if (ligne >= v.Lignes.size()) return "EcnDevoirPeriodeClotureeEtDevoirNote";
  TLigneDevoir& l = v.Lignes[ligne];
  if (seconde && periode == 0) {
    l.Periode2 = 0;
    return {};
  }
  if (seconde && periode == l.Periode1) return "EcnDevoirPeriodeDejaAffecteeALaPeriode1";
  if (EstPeriodeClotureeEtDevoirNote(periode, l.Service, v.Devoir)) return "EcnDevoirPeriodeClotureeEtDevoirNote";
  if (seconde) {
    l.Periode2 = periode;
  } else {
    l.Periode1 = periode;
    if (l.Periode2 == periode) l.Periode2 = 0;
  }
  return {};
}

bool EnregistrerDevoir(TValeursDevoir& v) {
  if (TableDevoir().Xi() == nullptr) return false;
  TDescriptionDevoir d;
  d.Service = v.Service;
  d.Date = std::floor(v.Date);
  d.DatePublication = v.DatePublication;
  d.Coefficient = v.Coefficient;
  d.Verrouille = v.Verrouille;
  d.Facultatif = v.BonusFacultatif || v.NoteFacultatif;
  d.Bonus = v.BonusFacultatif;
  std::string commentaire = UTF8VersPageDeCode(v.Commentaire, kPageDeCode1252);
  if (commentaire.size() > LONGUEUR_COMMENTAIRE_DEVOIR) commentaire.resize(LONGUEUR_COMMENTAIRE_DEVOIR);
  d.Commentaire = commentaire;
  d.Bareme = v.Bareme;
  d.RamenerSur20 = v.Bareme != NOTE_VINGT && v.RamenerSur20;
  std::vector<TElementServiceDevoir> items;
  for (const TLigneDevoir& l : v.Lignes) items.push_back({l.Service, l.Periode1, l.Periode2});
  if (v.Creation) {
    if (!CreerDevoirAvecServices(d, items)) return false;
    v.Devoir = TableDevoir().NumeroCourant();
    return true;
  }
  if (!TableDevoir().Existe(v.Devoir) || !LireArticleXi(TableDevoir().Xi(), v.Devoir)) return false;
  d.Service = DevoirCourant().Service;
  return ModifierDescriptionDevoir(d, items);
}

}  // namespace korvale
