/*
 * Builds an in-memory indexed table of follow-up rows for the chosen students, and answers
 * questions about its current row. `ConstruireListeSuivisEleves` recreates the table, walks each
 * student's events of the chosen kinds, keeps those touching the period and hands them to the
 * helpers that add one row per follow-up retained. All of it works through the single
 * `ListeSuivis`, whose record buffer serves both to prepare a row before adding it and to read the
 * current one. The functions on the current row therefore need the table built and its cursor on
 * the row concerned.
 */
#include "screens/attendance/KorAffListeSuivis.h"

#include <cmath>
#include <cstring>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ComparateursCles.h"
#include "users/DroitsSession.h"

namespace korvale {

PXi ListeSuivis = nullptr;

// The table's handle is also the address of its record buffer, so the reference is valid only
// while `ListeSuivis` is not null and must be taken again after the list is recreated.
TLigneSuivi& LigneSuiviCourante() { return *reinterpret_cast<TLigneSuivi*>(ListeSuivis); }

void DetruireListeSuivis() {
  if (ListeSuivis) DetruireXi(ListeSuivis);
  // Resetting the pointer makes a second call harmless and lets the other functions recognise that
  // there is no list.
  ListeSuivis = nullptr;
}

void CreerListeSuivis() {
  DetruireListeSuivis();
  CreerXi(ListeSuivis, 0, sizeof(TLigneSuivi), 6);
  // The buffer exists only once the table is created, and the key segments below are declared by
  // the addresses of its fields.
  TLigneSuivi& l = LigneSuiviCourante();
  struct Segment {
    const void* champ;
    int32_t largeur;
    TComparateurCle comparer;
  };
  // The parameter must stay a reference: the segment keeps the address of the field in the buffer,
  // and a copy's address would be dead on return.
  const auto u32 = [](const uint32_t& champ) { return Segment{&champ, 4, ComparerCardinaux}; };
  const Segment genre{&l.Genre, 1, ComparerOctets}, dateTri{&l.DateTri, 8, ComparerReelsDecroissant},
      dateEnvoi{&l.DateEnvoi, 8, ComparerReelsDecroissant}, entete{&l.EstEntete, 1, ComparerOctetsDecroissant};
  // Key 1 is the full order of the list: student position, event start, kind, rank in the event,
  // then the most recent date first. `Tri1` and `Tri3` are left at 0 by the builder, so they
  // separate nothing until something else fills them.
  const std::vector<std::vector<Segment>> cles = {
      {u32(l.Tri1), u32(l.Tri2), u32(l.DebutEvenement), genre, u32(l.Tri3), u32(l.RangDansEvenement), dateTri},
      {u32(l.PositionEleve)},
      {dateEnvoi},
      {u32(l.Suivi), u32(l.Reserve1)},
      {entete, u32(l.Suivi)},
      {u32(l.Tri1)}};
  for (size_t c = 0; c < cles.size(); ++c) {
    // `c` and `s` count from 0 but keys and segments from 1, so `c == 3` concerns key 4, the one
    // on `Suivi` and `Reserve1`.
    DefinirCleXi(ListeSuivis, int32_t(c + 1), int32_t(cles[c].size()), c == 3);
    for (size_t s = 0; s < cles[c].size(); ++s)
      DefinirSegmentCleXi(ListeSuivis, int32_t(c + 1), int32_t(s + 1), cles[c][s].champ, cles[c][s].largeur,
                          cles[c][s].comparer);
  }
}

// Reverse of `PositionDeNumeroSuivis`: a position read from a row gives back its record only with
// the same extension and key it was computed with. An unknown table, a closed one or position 0
// gives 0.
uint32_t NumeroAPositionSuivis(const char* extension, int32_t cle, uint32_t position) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  if (position == 0 || t == nullptr || t->Xi() == nullptr) return 0;
  return DonnerArticleALaPositionXi(t->Xi(), position, cle);
}

uint32_t PositionDeNumeroSuivis(const char* extension, int32_t cle, uint32_t numero) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  // The existence test makes a reference to a deleted record come out as 0, like a reference never
  // set.
  if (numero == 0 || t == nullptr || t->Xi() == nullptr || !t->Existe(numero)) return 0;
  return DonnerPositionArticleXi(t->Xi(), numero, cle);
}

namespace {

// What a row builder needs of its event.
struct TEvenementListeSuivis {
  uint8_t Genre = 0;          // follow-up kind
  uint32_t Numero = 0;
  uint32_t Eleve = 0;
  uint32_t Debut = 0;         // place, or whole date
  TDateTime Date = 0;         // the event's date
};

bool PeutModifierSuivisGenre(uint8_t genre) {
  return genre == GSS_AbsenceRepas ? AvecDroitModifAbsencesRepas() : AvecDroitGestionAbsences();
}

// The event's header follow-up: the first of its follow-ups in key 2 order with nothing set.
uint32_t SuiviEnteteListeSuivis(uint8_t genre, uint32_t source) {
  uint32_t entete = 0;
  // Answering true stops the walk at the first match; if nothing matches, 0 is returned and the
  // event has no header.
  ParcourirSuivisDeSource(genre, source, TFiltreLettres::Toutes, [&entete] {
    const TArticleSuivi& s = SuiviCourant();
    if (s.ActionEnvoi == 0 && s.ActionReponse == 0 && s.LettreType == 0 && s.SMSType == 0) {
      entete = TableSuivi().NumeroCourant();
      return true;
    }
    return false;
  });
  return entete;
}

// Adds the current follow-up of `e` when the filter keeps it.
void AjouterLigneListeSuivis(const TEvenementListeSuivis& e, uint32_t positionEleve, uint32_t suiviEntete, bool deployeEntete) {
  const TArticleSuivi s = SuiviCourant();
  const uint32_t numero = TableSuivi().NumeroCourant();
  const bool entete = s.ActionEnvoi == 0 && s.ActionReponse == 0 && s.LettreType == 0;
  // A plain follow-up is hidden only when its event is folded and the user may modify that kind. A
  // user without the right gets all the rows, folded or not.
  if (!entete && !deployeEntete && PeutModifierSuivisGenre(e.Genre)) return;
  TLigneSuivi& l = LigneSuiviCourante();
  // The buffer still holds the previous row; clearing it keeps old values out of the fields not
  // set below, such as the response date of a header.
  std::memset(&l, 0, sizeof l);
  l.Suivi = numero;
  l.PositionEleve = positionEleve;
  l.Evenement = e.Numero;
  l.Genre = e.Genre;
  l.EstEntete = entete ? 1 : 0;
  if (entete) {
    l.DateEnvoi = l.DateTri = e.Date;
  } else {
    l.DateEnvoi = s.DateEnvoi;
    l.DateReponse = s.DateReponse;
    // A follow-up with no sending date is sorted by its response date instead.
    l.DateTri = s.DateEnvoi != 0 ? s.DateEnvoi : s.DateReponse;
  }
  // Rows hold positions in a key, not record numbers: key 1 for actions and agents, key 3 for
  // letter and SMS models.
  l.ActionEnvoi = PositionDeNumeroSuivis(".ADS", 1, s.ActionEnvoi);
  l.ActionReponse = PositionDeNumeroSuivis(".ADS", 1, s.ActionReponse);
  l.AgentEnvoi = PositionDeNumeroSuivis(".AGE", 1, s.AgentEnvoi);
  l.AgentReponse = PositionDeNumeroSuivis(".AGE", 1, s.AgentReponse);
  l.ModeleLettre = PositionDeNumeroSuivis(".LTY", 3, s.LettreType);
  l.ModeleSMS = PositionDeNumeroSuivis(".STY", 3, s.SMSType);
  l.InterlocuteurEnvoi.Ecrire(s.InterlocuteurEnvoi.Lire());
  l.InterlocuteurReponse.Ecrire(s.InterlocuteurReponse.Lire());
  l.Commentaire.Ecrire(s.Commentaire.Lire());
  l.Deploye = s.Indicateur;  // the header's mark: its follow-ups are shown
  l.Tri2 = positionEleve;
  l.DebutEvenement = e.Debut;
  const bool retard = e.Genre == GSS_Retard;
  // The header's rank is one below that of its follow-ups, so it comes first whatever the dates.
  // The follow-ups share one rank, which leaves `DateTri` to order them, most recent first.
  l.RangDansEvenement = entete ? (retard ? RANG_ENTETE_RETARD : 0u) : (retard ? RANG_ENTETE_RETARD + 1 : 1u);
  l.SuiviEntete = suiviEntete;
  AjouterXi(ListeSuivis);
}

// The follow-ups of `e`, from its header on.
void AjouterSuivisEvenementListe(const TEvenementListeSuivis& e, uint32_t positionEleve) {
  TTableDomaine::TPosition p(TableSuivi());
  // Whether the event's follow-ups are shown is its header's mark.
  bool deploye = false;
  // The header is looked for in a walk of its own because the second walk needs its mark from the
  // first row on. Without a header the event counts as folded.
  const uint32_t entete = SuiviEnteteListeSuivis(e.Genre, e.Numero);
  if (entete != 0) deploye = CopieArticle<TArticleSuivi>(TableSuivi(), entete).Indicateur != 0;
  ParcourirSuivisDeSource(e.Genre, e.Numero, TFiltreLettres::Toutes, [&] {
    AjouterLigneListeSuivis(e, positionEleve, entete, deploye);
    return false;
  });
}

bool DansFiltreListeSuivis(const TFiltrePeriodeSuivis& f, TDateTime debut, TDateTime fin) {
  // Keeps any overlap, in whole days: for a period from 100 to 106, an event from 98.5 to 100.3 is
  // kept, as is one at 106.7, which would be lost without the rounding down.
  return f.Tout || (std::floor(debut) <= f.Fin && std::floor(fin) >= f.Debut);
}

}  // namespace

void ConstruireListeSuivisEleves(const std::vector<uint32_t>& eleves, uint8_t choix, const TFiltrePeriodeSuivis& filtre) {
  // Done before the tests so that an empty choice leaves an empty list rather than the previous
  // one.
  CreerListeSuivis();
  if (eleves.empty() || TableSuivi().Xi() == nullptr) return;
  TTableDomaine::TPosition pe(TableEleve());
  for (uint32_t eleve : eleves) {
    // This read also places the students table on `eleve`, which the absence, lateness and meal
    // walks rely on since they receive no student number.
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    const uint32_t position = DonnerPositionXi(TableEleve().Xi(), 2);
    const auto absences = [&] {
      TTableDomaine::TPosition p(TableAbsence());
      ParcourirAbsencesEleve([&] {
        const TArticleAbsence a = AbsenceCourante();
        const TDateTime debut = DonnerDateDePlace(int32_t(a.PlaceDebut));
        // An absence still open has no end to convert; 1e9 lies beyond any real date, so it is
        // kept for every period that does not finish before its start.
        const TDateTime fin = a.PlaceFin == PLACE_ABSENCE_OUVERTE ? 1e9 : DonnerDateDePlace(int32_t(a.PlaceFin));
        if (DansFiltreListeSuivis(filtre, debut, fin))
          AjouterSuivisEvenementListe({GSS_Absence, TableAbsence().NumeroCourant(), eleve, a.PlaceDebut, debut}, position);
        return false;
      });
    };
    const auto retards = [&] {
      TTableDomaine::TPosition p(TableRetard());
      ParcourirRetardsEleve([&] {
        const TArticleRetard r = RetardCourant();
        const TDateTime date = DonnerDateDePlace(int32_t(r.Place));
        if (DansFiltreListeSuivis(filtre, date, date))
          AjouterSuivisEvenementListe({GSS_Retard, TableRetard().NumeroCourant(), eleve, r.Place, date}, position);
        return false;
      });
    };
    const auto repas = [&] {
      TTableDomaine::TPosition p(TableAbsenceRepas());
      ParcourirAbsencesRepasEleve([&] {
        const TArticleAbsenceRepas a = AbsenceRepasCourante();
        if (DansFiltreListeSuivis(filtre, a.Date, a.Date))
          AjouterSuivisEvenementListe(
              {GSS_AbsenceRepas, TableAbsenceRepas().NumeroCourant(), eleve, uint32_t(std::floor(a.Date)), a.Date},
              position);
        return false;
      });
    };
    const auto internat = [&] {
      TTableDomaine::TPosition p(TableAbsenceInternat());
      ParcourirAbsencesInternatEleve(eleve, [&] {
        const TArticleAbsenceInternat a = AbsenceInternatCourante();
        if (DansFiltreListeSuivis(filtre, a.DateDebut, a.DateDebut))
          AjouterSuivisEvenementListe({GSS_AbsenceInternat, TableAbsenceInternat().NumeroCourant(), eleve,
                                  uint32_t(std::floor(a.DateDebut)), a.DateDebut},
                                 position);
        return false;
      });
    };
    const bool avecRepas = TableAbsenceRepas().Xi() != nullptr, avecInternat = TableAbsenceInternat().Xi() != nullptr;
    // 0 gathers the four kinds and the others one each; a value not listed, 4 included, adds
    // nothing. The order of the calls does not shape the list, since key 1 sorts it.
    switch (choix) {
      case 0:
        absences();
        if (avecRepas) repas();
        retards();
        if (avecInternat) internat();
        break;
      case 1: absences(); break;
      case 2: retards(); break;
      case 3: if (avecRepas) repas(); break;
      case 5: if (avecInternat) internat(); break;
      default: break;
    }
  }
}

bool EstEvenementSansSuivi() {
  if (ListeSuivis == nullptr) return false;
  const TLigneSuivi& l = LigneSuiviCourante();
  // The header is itself a follow-up, so a count of 1 still means that nothing has been done.
  return CompterSuivisDeSource(l.Genre, l.Evenement) <= 1;
}

bool EstEvenementRegle() {
  if (ListeSuivis == nullptr) return false;
  const TLigneSuivi l = LigneSuiviCourante();
  const auto regle = [&l](TTableDomaine& t, auto lire) {
    // Tested before `lire` is called, since the event may have been deleted after the list was
    // built; it then counts as not settled.
    if (t.Xi() == nullptr || !t.Existe(l.Evenement)) return false;
    return lire() != 0;
  };
  switch (l.Genre) {
    case GSS_Absence:
      return regle(TableAbsence(), [&] { return CopieArticle<TArticleAbsence>(TableAbsence(), l.Evenement).Reglee; });
    case GSS_Retard:
      return regle(TableRetard(), [&] { return CopieArticle<TArticleRetard>(TableRetard(), l.Evenement).Reglee; });
    case GSS_AbsenceRepas:
      return regle(TableAbsenceRepas(),
                   [&] { return CopieArticle<TArticleAbsenceRepas>(TableAbsenceRepas(), l.Evenement).Reglee; });
    case GSS_AbsenceInternat:
      return regle(TableAbsenceInternat(),
                   [&] { return CopieArticle<TArticleAbsenceInternat>(TableAbsenceInternat(), l.Evenement).Reglee; });
    default: return false;
  }
}

void AjouterLigneSuiviVide() {
  if (ListeSuivis == nullptr) return;
  // A copy is needed, because `l` below is the same buffer and is about to be cleared.
  const TLigneSuivi ancienne = LigneSuiviCourante();
  TLigneSuivi& l = LigneSuiviCourante();
  std::memset(&l, 0, sizeof l);
  l.PositionEleve = ancienne.PositionEleve;
  l.Evenement = ancienne.Evenement;
  l.SuiviEntete = ancienne.SuiviEntete;
  l.Tri1 = ancienne.Tri1;
  l.Tri2 = ancienne.Tri2;
  l.DebutEvenement = ancienne.DebutEvenement;
  l.Tri3 = ancienne.Tri3;
  l.Genre = ancienne.Genre;
  l.Reserve1 = ancienne.Reserve1;
  // From a header of rank 0 the new row gets 1, the rank of the follow-ups, and its date of now
  // puts it ahead of the older ones; from a follow-up of rank 1 it gets 2 and comes after them
  // all.
  l.RangDansEvenement = ancienne.RangDansEvenement + 1;
  l.DateEnvoi = l.DateTri = MaintenantCalendrier();
  AjouterXi(ListeSuivis);
}

bool AvecModificationSuivis() {
  // Either right is enough, but neither counts in teacher mode.
  return !EstModeProfesseur() && (AvecDroitModifSuiviAdministratif() || AvecDroitGestionAbsences());
}

}  // namespace korvale
