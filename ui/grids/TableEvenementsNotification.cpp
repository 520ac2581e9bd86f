/*
 * Gathers the events to notify in a temporary Xi table, then sorts it and walks it through
 * filters. ConstruireTableEvenements recreates the table and adds records through Ajouter, which
 * also fills three rank vectors indexed by record number; DefinirTri later combines those ranks
 * with record fields to write the sort values. Records pass through one shared buffer, article_,
 * so reading another record replaces its content. The source is kept by pointer after the build
 * because some walks position it, so it must outlive them.
 */
#include "ui/grids/TableEvenementsNotification.h"

#include <cmath>
#include <cstring>

namespace korvale {

namespace {
constexpr int32_t NombreCles = 10;
// Lateness motives sort after every absence motive.
constexpr int32_t DecalageMotifsRetard = 1000;
}  // namespace

void TTableEvenementsNotification::CreerTableEvenements() {
  DetruireTableEvenements();
  CreerXi(table_, 0, sizeof(TArticleEvenementNotification), NombreCles);
  // The handle is also the address of the record buffer: fields set through article_ are what
  // AjouterXi and ModifierXi store. The pointer is therefore good only as long as the table
  // exists.
  article_ = reinterpret_cast<TArticleEvenementNotification*>(table_);
  TArticleEvenementNotification& a = *article_;
  struct Segment {
    const void* champ;
    int32_t largeur;
    TComparateurCle comparer;
  };
  // Segments are described by field addresses inside the buffer, and each width must match its
  // field. Prenom takes 26 bytes: a length byte and 25 characters.
  const Segment eleve{&a.Eleve, 4, ComparerEntiers}, evenement{&a.Evenement, 4, ComparerCardinaux},
      genre{&a.Genre, 1, ComparerOctets}, tri1{&a.Tri1, 4, ComparerEntiers}, tri2{&a.Tri2, 4, ComparerEntiers},
      tri3{&a.Tri3, 4, ComparerEntiers}, prenom{&a.Prenom, 26, ComparerChainesSansCasse},
      traite{&a.Traite, 1, ComparerOctets}, courrier{&a.ModeleCourrier, 4, ComparerCardinaux},
      date{&a.DateEvenement, 8, ComparerReels}, notifier{&a.ANotifier, 1, ComparerOctets},
      sms{&a.ModeleSMS, 4, ComparerCardinaux};
  // A list's place here, plus one, is its key number. The walks and ValeurCritere ask for keys 6,
  // 7, 9 and 10 by number, so reordering the lists would change what they read.
  const std::vector<std::vector<Segment>> cles = {
      {eleve, evenement, genre}, {tri1, tri2, tri3},           {prenom},
      {traite, tri1, tri2},      {eleve, genre, traite, courrier}, {eleve},
      {date},                    {evenement, genre},           {notifier, genre, sms},
      {eleve, genre, notifier, sms},
  };
  for (int32_t c = 0; c < NombreCles; ++c) {
    const auto& segments = cles[static_cast<size_t>(c)];
    DefinirCleXi(table_, c + 1, static_cast<int32_t>(segments.size()), c == 0);
    for (size_t s = 0; s < segments.size(); ++s)
      DefinirSegmentCleXi(table_, c + 1, static_cast<int32_t>(s + 1), segments[s].champ, segments[s].largeur,
                          segments[s].comparer);
  }
  // Restarting the three vectors keeps ranks of a former table from being read for records of the
  // new one.
  rangsMotifs_.assign(1, 0);
  rangsModeles_.assign(1, 0);
  rangsSMS_.assign(1, 0);
}

void TTableEvenementsNotification::DetruireTableEvenements() {
  if (table_) DetruireXi(table_);
  table_ = nullptr;
  article_ = nullptr;
}

// ---------------------------------------------------------------- building
void TTableEvenementsNotification::Ajouter(ISourceEvenementsNotification& source, const TEleveNotifiable& eleve,
                                           const TEvenementNotifiable& e, uint8_t mode, bool enTete) {
  TArticleEvenementNotification& a = *article_;
  // The buffer still holds the previous record, and a heading record sets only the student, Tri1
  // and the kind, so everything else must start at zero.
  std::memset(&a, 0, sizeof a);
  a.Eleve = eleve.Position;
  a.Tri1 = eleve.Position;
  a.Genre = e.Genre;
  int32_t rangMotif = 0, rangCourrier = 0, rangSMS = 0;
  if (!enTete) {
    const int32_t places = source.PlacesParJour() > 0 ? source.PlacesParJour() : 1;
    // A place becomes a date with a fraction of a day: with 20 places per day, place 50 falls 2.5
    // days after the first date. The divisor falls back to 1 when the source gives no positive
    // count.
    a.Debut = source.PremiereDateAnnee() + static_cast<double>(e.PremierePlace) / places;
    a.Fin = e.DernierePlace >= 0 ? source.PremiereDateAnnee() + static_cast<double>(e.DernierePlace) / places : 0;
    a.DateEvenement = e.DateEvenement;
    a.Valeur = e.Valeur;
    a.Motif = e.Motif;
    a.Classe = eleve.Classe;
    a.Evenement = e.Evenement;
    a.Suivi1 = e.Suivi1;
    a.Suivi2 = e.Suivi2;
    a.ValeurSuivi = e.ValeurSuivi;
    a.Action = e.Action;
    const bool stages = mode == 3;
    const bool presenceSansCourrier = e.GenrePresenceLiee >= 14 && e.GenrePresenceLiee <= 16;
    // Internship mode drops both templates; linked attendance kinds 14 to 16 drop only the letter
    // template and keep the SMS one.
    a.ModeleCourrier = stages || presenceSansCourrier ? 0 : e.ModeleCourrier;
    a.ModeleSMS = stages ? 0 : e.ModeleSMS;
    a.OctetEvenement1 = e.Octet1;
    a.OctetEvenement2 = e.Octet2;
    a.OctetEvenement3 = e.Octet3;
    a.OctetEvenement4 = e.Octet4;
    a.Traite = e.Traite;
    a.DrapeauSuivi = e.DrapeauSuivi;
    a.AResponsable = !stages && eleve.AResponsable ? 1 : 0;
    // Depends on AResponsable just above, so a record in internship mode, or for a student without
    // a guardian, is never marked to notify.
    a.ANotifier = a.AResponsable && e.MarqueANotifier ? 1 : 0;
    a.Prenom.Ecrire(eleve.Prenom);   // cut to 25 characters
    // Motive rank 12 stays 12 for an absence and becomes 1012 for a lateness.
    rangMotif = e.RangMotif + (e.Genre == geRetard ? DecalageMotifsRetard : 0);
    // The rank follows the template kept in the record, not the one in the event, so a dropped
    // template ranks as 0.
    rangCourrier = a.ModeleCourrier ? e.RangModeleCourrier : 0;
    rangSMS = a.ModeleSMS ? e.RangModeleSMS : 0;
  }
  if (!AjouterXi(table_)) return;   // already recorded (key 1)
  const uint32_t numero = DonnerNumeroCourantXi(table_);
  // One size test serves all three vectors, so they must grow together.
  if (rangsMotifs_.size() <= numero) {
    rangsMotifs_.resize(numero + 1);
    rangsModeles_.resize(numero + 1);
    rangsSMS_.resize(numero + 1);
  }
  rangsMotifs_[numero] = rangMotif;
  rangsModeles_[numero] = rangCourrier;
  rangsSMS_[numero] = rangSMS;
}

void TTableEvenementsNotification::ConstruireTableEvenements(ISourceEvenementsNotification& source) {
  CreerTableEvenements();
  source_ = &source;
  mode_ = source.ModePreparation();
  // With GenresInclus at 5, kinds 0 and 2 pass and kind 1 does not.
  auto inclus = [this](uint8_t genre) { return (GenresInclus >> genre) & 1; };
  // `premier` spans all the kinds of one student, so at most one heading is added, just before the
  // first selected event and with that event's kind. A student without a selected event gets none.
  auto ajouterEleve = [&](int32_t position, std::initializer_list<uint8_t> genres, bool enTetes) {
    const TEleveNotifiable eleve = source.Eleve(position);
    bool premier = true;
    for (uint8_t g : genres) {
      if (!inclus(g)) continue;
      for (const TEvenementNotifiable& e : source.EvenementsEleve(position, g)) {
        if (!e.Selectionne) continue;
        if (enTetes && premier) {
          // Each student opens with a record holding only the student and the kind.
          TEvenementNotifiable tete;
          tete.Genre = g;
          Ajouter(source, eleve, tete, mode_, true);
        }
        premier = false;
        Ajouter(source, eleve, e, mode_, false);
      }
    }
  };
  switch (mode_) {
    case 1:
      // Goes kind by kind over the period instead of student by student; the student is looked up
      // from each event, and Selectionne is not tested here.
      for (uint8_t g : {geAbsence, geRetard, geRepas, geInternat}) {
        if (!inclus(g)) continue;
        for (const TEvenementNotifiable& e : source.EvenementsPeriode(g)) Ajouter(source, source.Eleve(e.Eleve), e, mode_, false);
      }
      break;
    case 2:
      for (int32_t eleve : source.Eleves())
        if (source.PasseFiltreCompte(eleve)) ajouterEleve(eleve, {geAbsence, geRetard, geRepas, geInternat}, false);
      break;
    case 3:
      // The count filter applies here only when it is active, whereas mode 2 always applies it.
      for (int32_t eleve : source.Eleves())
        if (source.AStage(eleve) && (!source.FiltreCompteActif() || source.PasseFiltreCompte(eleve)))
          ajouterEleve(eleve, {geAbsence, geRetard}, false);
      break;
    case 4: {
      const std::vector<int32_t> eleves = source.ElevesSelectionnes();
      for (int32_t eleve : eleves) {
        // The source is positioned on the student before their events are read. Headings are asked
        // for only when several students are selected.
        source.PositionnerEleve(eleve);
        ajouterEleve(eleve, {geAbsence, geRetard, geRepas, geInternat}, eleves.size() > 1);
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- sorting
int32_t TTableEvenementsNotification::ValeurCritere(int32_t critere, bool second, const TArticleEvenementNotification& a,
                                                    uint8_t mode) {
  // The ranks and the date position are looked up by the current record number, so `a` must be the
  // table's current record when this is called.
  const uint32_t numero = DonnerNumeroCourantXi(table_);
  // Keeps the start to a hundredth of a day so that it fits an integer sort field: 45000.5 becomes
  // 4500050.
  const int32_t debut = static_cast<int32_t>(std::trunc(a.Debut * 100));
  const int32_t motif = numero < rangsMotifs_.size() ? rangsMotifs_[numero] : 0;
  const int32_t courrier = numero < rangsModeles_.size() ? rangsModeles_[numero] : 0;
  const int32_t sms = numero < rangsSMS_.size() ? rangsSMS_[numero] : 0;
  // The record's position in key 7, the date key, stands in for the date as an integer.
  const int32_t date = static_cast<int32_t>(DonnerPositionArticleXi(table_, numero, 7));
  switch (mode) {
    case 4: {
      // Flags are turned round with 1 - x, so a set flag gives the smaller sort value. A criterion
      // outside the table gives 0.
      const int32_t valeurs[] = {debut, motif, a.Valeur, a.Suivi1, 1 - a.Traite, date, courrier, 1 - a.OctetEvenement2};
      return critere >= 1 && critere <= 8 ? valeurs[critere - 1] : 0;
    }
    case 2: {
      // As second criterion in mode 2, numbers 2 and 3 mean the start and the student instead of
      // the class and the start.
      if (second && critere == 2) return debut;
      if (second && critere == 3) return a.Eleve;
      const int32_t valeurs[] = {a.Eleve, a.Classe, debut, motif, a.Valeur, a.Suivi1, 1 - a.Traite, date, courrier,
                                 1 - a.OctetEvenement2};
      return critere >= 1 && critere <= 10 ? valeurs[critere - 1] : 0;
    }
    default: {
      const int32_t valeurs[] = {a.Eleve, a.Classe, debut, motif, a.Suivi2, 1 - a.ANotifier, sms, 1 - a.Traite, date,
                                 courrier, 1 - a.OctetEvenement2};
      return critere >= 1 && critere <= 11 ? valeurs[critere - 1] : 0;
    }
  }
}

void TTableEvenementsNotification::DefinirTri(int32_t critere1, int32_t critere2) {
  if (!table_) return;
  TGardePositionXi garde(table_);
  // Record numbers are collected first and the records rewritten afterwards, so ModifierXi never
  // changes keys in the middle of the walk.
  std::vector<uint32_t> numeros;
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, table_, 0);
  TArticleEvenementNotification copie;
  while (ParcoursSuivantXi(parcours, &copie)) numeros.push_back(parcours.numero);
  for (uint32_t numero : numeros) {
    if (!LireArticleXi(table_, numero)) continue;
    TArticleEvenementNotification& a = *article_;
    const int32_t v1 = ValeurCritere(critere1, false, a, mode_), v2 = ValeurCritere(critere2, true, a, mode_);
    if (mode_ == 4) {
      // The student leads, so each student's records stay together and both criteria only order
      // them inside that group.
      a.Tri1 = a.Eleve;
      a.Tri2 = v1;
      a.Tri3 = v2;
    } else if (mode_ == 2 && critere1 == 4) {
      // Criterion 4 of mode 2 is the motive: records group by motive, then by student, and the
      // second criterion comes last.
      a.Tri1 = v1;
      a.Tri2 = a.Eleve;
      a.Tri3 = v2;
    } else {
      a.Tri1 = v1;
      a.Tri2 = v2;
    }
    ModifierXi(table_);
  }
}

// ---------------------------------------------------------------- walks and counts
bool TTableEvenementsNotification::Parcourir(int32_t cle,
                                             const std::function<bool(const TArticleEvenementNotification&)>& garder,
                                             const TActionEvenement& action) {
  if (!table_) return false;
  TGardePositionXi garde(table_);
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, table_, cle);
  TArticleEvenementNotification copie;
  while (ParcoursSuivantXi(parcours, &copie)) {
    // The filter is tested on every record of the key, from its start; the key decides the order,
    // not which records are visited.
    if (garder && !garder(copie)) continue;
    // Makes the record current and loads the buffer, so the action can work on the table itself.
    // It receives the separate copy, which its own reads cannot overwrite.
    LireArticleXi(table_, parcours.numero);
    if (action(copie)) return true;
  }
  return false;
}

bool TTableEvenementsNotification::ParcourirEvenements(const TActionEvenement& action) { return Parcourir(0, {}, action); }

int32_t TTableEvenementsNotification::CompterEvenementsTraites() {
  int32_t n = 0;
  Parcourir(0, {}, [&](const TArticleEvenementNotification& a) {
    if (a.Traite) ++n;
    return false;
  });
  return n;
}

int32_t TTableEvenementsNotification::CompterEvenementsANotifier() {
  int32_t n = 0;
  Parcourir(0, {}, [&](const TArticleEvenementNotification& a) {
    if (a.ANotifier) ++n;
    return false;
  });
  return n;
}

int32_t TTableEvenementsNotification::CompterElevesDuModele(uint32_t modeleSMS) {
  // A student with several matching records counts once.
  std::set<int32_t> eleves;
  Parcourir(0, {}, [&](const TArticleEvenementNotification& a) {
    if (a.ANotifier && a.ModeleSMS == modeleSMS) eleves.insert(a.Eleve);
    return false;
  });
  return static_cast<int32_t>(eleves.size());
}

bool TTableEvenementsNotification::ParcourirANotifier(uint8_t genre, const TActionEvenement& action) {
  return Parcourir(
      9, [genre](const TArticleEvenementNotification& a) { return a.ANotifier && a.Genre == genre; },
      [&](const TArticleEvenementNotification& a) {
        // The source moves to the student before the action runs, so the action can read that
        // student's data.
        if (source_) source_->PositionnerEleve(a.Eleve);
        return action(a);
      });
}

bool TTableEvenementsNotification::ParcourirEvenementsEleve(int32_t eleve, uint8_t genre, const TActionEvenement& action) {
  return Parcourir(
      10,
      [eleve, genre](const TArticleEvenementNotification& a) {
        return a.Eleve == eleve && a.Genre == genre && a.ANotifier;
      },
      [&](const TArticleEvenementNotification& a) {
        if (source_) source_->PositionnerEvenement(a.Genre, a.Evenement);
        return action(a);
      });
}

bool TTableEvenementsNotification::ParcourirEvenementsEleveModele(int32_t eleve, uint8_t genre, uint32_t modele,
                                                                  uint32_t defaut, bool tousModeles,
                                                                  const TActionEvenement& action) {
  if (tousModeles) return ParcourirEvenementsEleve(eleve, genre, action);
  return Parcourir(
      10,
      [=](const TArticleEvenementNotification& a) {
        // With default template 7, asking for 7 takes records with 7 or 0, while asking for 8
        // takes only those with 8.
        return a.Eleve == eleve && a.Genre == genre && a.ANotifier &&
               (a.ModeleSMS == modele || (a.ModeleSMS == 0 && modele == defaut));
      },
      [&](const TArticleEvenementNotification& a) {
        if (source_) source_->PositionnerEvenement(a.Genre, a.Evenement);
        return action(a);
      });
}

bool TTableEvenementsNotification::DonnerModelesEleve(int32_t eleve, uint32_t defaut, std::set<uint32_t>& modeles,
                                                      bool tousModeles) {
  modeles.clear();
  Parcourir(
      6, [eleve](const TArticleEvenementNotification& a) { return a.Eleve == eleve && a.ANotifier; },
      [&](const TArticleEvenementNotification& a) {
        // Records with templates 0, 7 and 7 and a default of 3 give {3, 7}; with tousModeles they
        // give {3}.
        modeles.insert(a.ModeleSMS && !tousModeles ? a.ModeleSMS : defaut);
        return false;
      });
  return !modeles.empty();
}

}  // namespace korvale
