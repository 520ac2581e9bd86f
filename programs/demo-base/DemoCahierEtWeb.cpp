/*
 * Fills the current base with demonstration records for the timetable, homework book, agenda,
 * canteen, news and web visits. The public routines first return quietly when tables they test are
 * missing, then create records through the domain and web routines and call Echec on a refusal. A
 * new record becomes its table's current one, and its number is read from there to link the
 * records that depend on it. The classes, their services, the teachers and the students must
 * therefore exist before these routines run.
 */
#include "programs/demo-base/DemoCahierEtWeb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/competences/KorCompetence.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/DateHeure.h"
#include "programs/demo-base/DemoOutils.h"
#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"
#include "web/tables/KorCategorieActualite.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/tables/KorPublicationInfosDiverses.h"

namespace korvale::demo {

// Needs at least two teachers: the ranks in the list below index the vector without a bounds
// check.
void CreerDocumentsJoints(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".DOJ") == nullptr || TableDocumentJoint().Xi() == nullptr) return;
  const struct {
    size_t Professeur;  // rank among the teachers
    const char* Libelle;
    const char* Adresse;
  } documents[] = {{0, "Programmes du coll\xE8ge", "https://eduscol.education.fr/"},
                   {1, "Dictionnaire en ligne", "https://www.le-dictionnaire.com/"}};
  for (const auto& d : documents)
    if (!CreerDocumentJoint(professeurs[d.Professeur], d.Adresse, d.Libelle, "", 0, ParametresBase().DebutAnneeScolaire,
                            NDJ_URL))
      Echec(std::string("document joint ") + d.Libelle + " refus\xE9");
}

// Needs at least one teacher, since both templates go to professeurs[0].
void CreerModelesTravailAFaire(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".MTF") == nullptr || TableModeleTravailAFaire().Xi() == nullptr) return;
  const struct {
    const char* Texte;
    uint8_t Genre;
  } modeles[] = {{"Relire le cours et apprendre le r\xE9sum\xE9", 1}, {"Exercices du manuel", 2}};
  for (const auto& m : modeles)
    if (!CreerModeleTravailAFaire(professeurs[0], m.Texte, m.Genre))
      Echec(std::string("mod\xE8le de travail ") + m.Texte + " refus\xE9");
}

namespace {

// What a course's homework book holds, by subject: the content's title and description, and the
// two homework it gives.
struct TContenuDemonstration {
  // Travaux holds two homework texts, matched by position with the two due dates given to
  // CreerContenuEtTravaux.
  const char* Titre;
  const char* Description;
  const char* Travaux[2];
};
// Chapters are picked by class rank modulo the array's size, so entries can be added without
// touching the code that uses them. A literal is cut after \xE9 when a letter from a to f follows,
// because the hex escape would take that letter in.
constexpr TContenuDemonstration kContenusMaths[] = {
    {"Les nombres d\xE9" "cimaux",
     "Rep\xE9rer et placer un nombre d\xE9" "cimal sur une demi-droite gradu\xE9" "e ; comparer et ranger des nombres "
     "d\xE9" "cimaux.",
     {"Exercices 3 et 4 page 42", "Apprendre la le\xE7on sur les nombres d\xE9" "cimaux"}},
    {"Fractions et proportions", "Calculer avec des fractions ; reconna\xEEtre une situation de proportionnalit\xE9.",
     {"Exercices 12 \xE0 15 page 58", "Apprendre les r\xE8gles de calcul"}},
    {"G\xE9om\xE9trie dans l'espace", "Repr\xE9senter un solide en perspective cavali\xE8re ; calculer un volume.",
     {"Construire le patron d'un cube", "Exercice 7 page 121"}},
};
constexpr TContenuDemonstration kContenusFrancais[] = {
    {"Le r\xE9" "cit d'aventure", "Lecture suivie : rep\xE9rer les \xE9tapes du sch\xE9ma narratif.",
     {"Lire le chapitre 3", "R\xE9pondre aux questions page 30"}},
    {"La po\xE9sie lyrique", "\xC9tude de deux po\xE8mes : les images et le rythme du vers.",
     {"Apprendre le po\xE8me par c\x9Cur", "R\xE9" "diger un quatrain"}},
};

// A course's content for week `semaine` with its description, and its two homework due
// `echeances` (none when the date is 0).
void CreerContenuEtTravaux(uint32_t cours, int32_t semaine, const TContenuDemonstration& c,
                           const TDateTime (&echeances)[2]) {
  // The content's domain holds this single week, unlike the course's own, which covers the school
  // year.
  TypeDomaineHebdomadaire domaine;
  domaine.Ajouter(semaine);
  if (!CreerContenuDeCours(c.Titre, cours, domaine)) Echec("contenu de cours refus\xE9");
  // A long text number of 0 counts as a failure. The description is attached to the current
  // content, so this must follow CreerContenuDeCours before anything moves the current record.
  const uint32_t texte = AffecterTexteLong(0, c.Description);
  if (texte == 0 || !ModifierTexteContenuDeCoursCourant(texte)) Echec("description du contenu refus\xE9" "e");
  // Both homework records refer to the content by this number.
  const uint32_t contenu = TableContenuDeCours().NumeroCourant();
  for (size_t i = 0; i < 2; ++i)
    if (echeances[i] != 0 && !CreerTravailAFaire(c.Travaux[i], 1, contenu, echeances[i]))
      Echec("travail \xE0 faire refus\xE9");
}

}  // namespace

// Gives every named class four courses, then three contents with their homework. Classes are
// handled by rank, and the rank decides the shift in the grid, the room names and the chapters, so
// two runs over the same classes lay them out alike.
void CreerEmploiDuTempsEtCahier() {
  for (const char* table : {".COU", ".RCP", ".CDC", ".TAF"})
    if (DonnerTableDomaine(table) == nullptr) return;
  if (TableCours().Xi() == nullptr || TableContenuDeCours().Xi() == nullptr || TableTravailAFaire().Xi() == nullptr)
    return;
  const TParametresBase& p = ParametresBase();
  // A grid with no places per hour is counted as one place per hour, so that lengths and offsets
  // never become zero.
  const int32_t parHeure = std::max(p.GrilleHoraire.PlacesParHeure, 1), parJour = p.GrilleHoraire.PlacesParJour;
  // Six hours is the least that fits: the latest course starts at hour 2, is shifted by up to 3
  // and lasts one hour, so it ends at hour 6. Five worked days are needed because days are taken
  // modulo 5.
  if (parJour < 6 * parHeure || p.GrilleHoraire.NombreJoursOuvres < 5) Echec("emploi du temps");
  // The weeks of the school year, and the week the content is for.
  int32_t premiere = 0, derniere = 0, courante = 0;
  bool ouvre = false;
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(p.DebutAnneeScolaire), premiere, ouvre);
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(p.FinAnneeScolaire), derniere, ouvre);
  DecomposerPlaceAnnuelle(DonnerPlaceDeDate(MaintenantCalendrier()), courante, ouvre);
  // The bounds are kept within weeks 1 to 52 before they are compared.
  premiere = std::max(premiere, 1);
  derniere = std::min(derniere, 52);
  if (derniere <= premiere) Echec("semaines de l'emploi du temps");
  // Outside the year the second week is used; it exists because derniere is greater than premiere
  // here. With weeks 1 to 43 and today in week 50, courante becomes 2.
  if (courante < premiere || courante > derniere) courante = premiere + 1;
  TypeDomaineHebdomadaire annee;
  for (int32_t s = premiere; s <= derniere; ++s) annee.Ajouter(s);
  // 6A first, so that its content is the book's first record.
  std::vector<uint32_t> classes;
  ParcourirClasses([&classes] {
    // 6A is put in front wherever the walk meets it; the others keep the order of the walk, and
    // classes without a name are left out.
    if (ClasseCourante().Nom.Lire() == NomClasseDemonstration(6, 0)) classes.insert(classes.begin(), TableClasse().NumeroCourant());
    else if (!ClasseCourante().Nom.EstVide()) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  // If 6A was not found, another class stands in front and the creation stops.
  if (classes.empty() || CopieArticle<TArticleClasse>(TableClasse(), classes.front()).Nom.Lire() != NomClasseDemonstration(6, 0))
    Echec("emploi du temps");
  // Subject, worked day (0 the first), first hour of the day's grid, length in hours, room.
  const struct {
    const char* Matiere;
    int32_t Jour, Heure, Duree;
    const char* Salle;
  } cours[] = {{"MATHEMATIQUES", 0, 0, 1, "S12"}, {"FRANCAIS", 1, 1, 1, "S08"},
               {"MATHEMATIQUES", 3, 2, 1, "S12"}, {"FRANCAIS", 4, 0, 2, "S08"}};
  // Turns a weekly place and a week number into the date of that lesson, used both for the holiday
  // test and for due dates.
  const auto jourDuCours = [](uint32_t place, int32_t s) {
    return DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(place), s));
  };
  for (size_t rang = 0; rang < classes.size(); ++rang) {
    const uint32_t classe = classes[rang];
    // Each class's courses a few hours later than the previous class's, in rooms of its own.
    const int32_t decalage = int32_t(rang % 4);
    // The place is kept beside the course number because the day shift can reverse the pair: at
    // rank 8 the mathematics days 0 and 3 become 2 and 0, and the swap below puts day 0 first.
    std::vector<std::pair<uint32_t, uint32_t>> maths, francais;  // course, weekly place
    for (const auto& c : cours) {
      uint32_t matiere = 0, professeur = 0;
      // Looks for the class's service whose subject has the wanted label. Services with no
      // subject, or with one no longer in the table, are passed over before the subject record is
      // read.
      ParcourirServicesDeClasse(classe, false, [&] {
        const TArticleService& service = ServiceCourant();
        if (service.Matiere == 0 || !TableMatiere().Existe(service.Matiere)) return false;
        if (CopieArticle<TArticleMatiere>(TableMatiere(), service.Matiere).Libelle.Lire() != c.Matiere) return false;
        matiere = service.Matiere;
        professeur = service.Professeur;
        return true;
      });
      // A service found without a teacher is refused too, as the course needs one.
      if (matiere == 0 || professeur == 0) Echec(std::string("service de ") + c.Matiere);
      TArticleCours a{};
      a.Classe = classe;
      a.Matiere = matiere;
      // The hour shift runs through 0 to 3, and the day moves on by one every four classes,
      // wrapping after the fifth, so the pair of shifts repeats only after 20 classes. At rank 5,
      // with 20 places a day and 2 an hour, the mathematics course of day 3, hour 2 goes to day 4,
      // hour 3: 4 * 20 + 3 * 2 = 86.
      a.Place = uint32_t(((c.Jour + int32_t(rang / 4)) % 5) * parJour + (c.Heure + decalage) * parHeure);
      a.Duree = uint32_t(c.Duree * parHeure);
      a.Alternance = 2;
      a.Domaine = annee;
      // Rank 0 keeps the plain room name; rank 3 gets S12-3.
      a.Salle.Ecrire(rang == 0 ? std::string(c.Salle) : std::string(c.Salle) + "-" + std::to_string(rang));
      // The teacher is added to the course just created, so the order of the two calls matters.
      if (!CreerCours(a) || !AjouterProfesseursACours({professeur}))
        Echec(std::string("cours de ") + c.Matiere + " refus\xE9");
      (std::string_view(c.Matiere) == "MATHEMATIQUES" ? maths : francais).emplace_back(TableCours().NumeroCourant(), a.Place);
    }
    // The two courses of each subject in day order within the week.
    for (auto* deux : {&maths, &francais})
      if (deux->at(1).second < deux->at(0).second) std::swap((*deux)[0], (*deux)[1]);
    // A week of holidays has no lesson to fill in: the content goes to the next week of classes.
    int32_t semaine = courante;
    while (semaine < derniere && EstJourFerie(jourDuCours(maths.at(0).second, semaine))) ++semaine;
    // The search starts one week after semaine, so the mathematics course never receives two
    // contents for the same week. Only the day of the first mathematics course decides whether a
    // week is skipped.
    int32_t suivante = semaine + 1;
    while (suivante < derniere && EstJourFerie(jourDuCours(maths.at(0).second, suivante))) ++suivante;
    // This week: the first mathematics course's content, due at the next mathematics course and a
    // week after; the first French course's. Next week: the same courses' next chapters.
    const TDateTime prochain = jourDuCours(maths.at(1).second, semaine), semaineApres = jourDuCours(maths.at(0).second, semaine + 1);
    CreerContenuEtTravaux(maths.at(0).first, semaine, kContenusMaths[rang % std::size(kContenusMaths)], {prochain, semaineApres});
    // The second date of 0 leaves out the chapter's second homework, so only the first text of
    // Travaux is used.
    CreerContenuEtTravaux(francais.at(0).first, semaine, kContenusFrancais[rang % std::size(kContenusFrancais)],
                          {jourDuCours(francais.at(1).second, semaine), 0});
    // The next chapter wraps round: with three mathematics chapters, rank 2 has chapter 2 this
    // week and chapter 0 the next.
    CreerContenuEtTravaux(maths.at(0).first, suivante, kContenusMaths[(rang + 1) % std::size(kContenusMaths)],
                          {jourDuCours(maths.at(1).second, suivante), 0});
  }
}

void CreerAgendaEtMenus() {
  if (DonnerTableDomaine(".IEV") == nullptr || TableEvenement().Xi() == nullptr) return;
  const TDateTime rentree = ParametresBase().DebutAnneeScolaire;
  TArticleEvenement e{};
  e.TexteCourt.Ecrire("R\xE9union 6EME");
  e.TexteLong.Ecrire("R\xE9union parents-professeurs des classes de 6EME, au r\xE9" "fectoire.");
  // The first Thursday a month after the start, 18:00 to 20:00.
  e.DateHeure1 = LundiDepuis(rentree + 30) + 3 + 18.0 / 24;
  // Dates count in days, so two hours are 2.0 / 24; with integers the division would give 0 and
  // the event would have no length.
  e.DateHeure2 = e.DateHeure1 + 2.0 / 24;
  if (!CreerEvenement(e)) Echec("\xE9v\xE9nement de l'agenda refus\xE9");
  const uint32_t reunion = TableEvenement().NumeroCourant();
  TableClasse().Parcourir([reunion] {
    const TArticleClasse& c = ClasseCourante();
    // Searching backwards from position 0 can only match at the start: 6A gives 0 and is kept,
    // while 3A gives npos and is passed over.
    if (c.Nom.Lire().rfind('6', 0) != 0) return false;
    // A class without a first principal teacher is still linked to the event; only the teacher's
    // link is left out.
    if (!CreerLienEvenementClasse(reunion, TableClasse().NumeroCourant()) ||
        (c.Professeur1 != 0 && !CreerLienEvenementProfesseur(reunion, c.Professeur1)))
      Echec("destinataires de l'agenda refus\xE9s");
    return false;
  });

  const char* const menus[][3] = {{"Carottes r\xE2p\xE9" "es", "Poulet r\xF4ti, haricots verts", "Yaourt"},
                                  {"Salade verte", "Lasagnes", "Pomme"},
                                  {"Potage de l\xE9gumes", "Poisson pan\xE9, riz", "Compote"},
                                  {"Taboul\xE9", "Omelette, pommes de terre", "Fromage blanc"},
                                  {"Betteraves", "Saut\xE9 de porc, p\xE2tes", "Banane"}};
  const TDateTime lundi = LundiDepuis(rentree + 1);
  for (size_t jour = 0; jour < std::size(menus); ++jour) {
    TArticleRepas r{};
    // The row index is the number of days after Monday, so the second row, Salade verte / Lasagnes
    // / Pomme, is Tuesday's meal.
    r.Date = lundi + double(jour);
    r.Texte.Ecrire(std::string(menus[jour][0]) + " / " + menus[jour][1] + " / " + menus[jour][2]);
    if (!CreerRepas(r)) Echec("repas refus\xE9");
    const uint32_t repas = TableRepas().NumeroCourant();
    // Each dish is also made a food record of its own and linked to the meal, in addition to the
    // joined text: 15 foods for the five days.
    for (const char* nom : menus[jour]) {
      TArticleAliment a{};
      a.Nom.Ecrire(nom);
      if (!CreerAliment(a) || !CreerLienRepasAliment(repas, TableAliment().NumeroCourant()))
        Echec(std::string("plat ") + nom + " refus\xE9");
    }
  }
}

// The category and the list of answers are created before the news items, which store their
// numbers.
void CreerActualites() {
  if (DonnerTableDomaine(".IID") == nullptr || TableInfosDiverses().Xi() == nullptr) return;
  const TDateTime rentree = ParametresBase().DebutAnneeScolaire;
  if (!CreerCategorieActualite("Voyages scolaires", 1, 1, false)) Echec("cat\xE9gorie d'actualit\xE9 refus\xE9" "e");
  const uint32_t voyages = TableCategorieActualite().NumeroCourant();
  if (!CreerInternetEnumere("Destinations", 0)) Echec("liste de r\xE9ponses refus\xE9" "e");
  const uint32_t destinations = TableInternetEnumere().NumeroCourant();
  int32_t rang = 0;
  // Answers are numbered from 1 in list order: Londres 1, Berlin 2, Madrid 3.
  for (const char* d : {"Londres", "Berlin", "Madrid"})
    if (!CreerInternetListeReponse(destinations, ++rang, d)) Echec(std::string("r\xE9ponse ") + d + " refus\xE9" "e");

  struct TItem {
    const char* Titre;
    const char* Niveau;  // the first character of its classes' names
    uint8_t Genre;
    uint32_t Enumere;
  };
  // The outing expects no answer and so has no list (0); the survey points to the destinations
  // made above.
  const TItem items[] = {{"Sortie au mus\xE9" "e des Beaux-Arts", "6", GRI_Aucune, 0},
                         {"Voyage de fin d'ann\xE9" "e : votre destination", "3", GRI_Choix, destinations}};
  for (const TItem& item : items) {
    TArticleInfosDiverses a{};
    a.Categorie = voyages;
    a.Enumere = item.Enumere;
    a.Titre.Ecrire(item.Titre);
    a.Texte2.Ecrire("La direction");
    a.GenreReponse = item.Genre;
    // Both items are dated 20 days after the start of the year and published from that day until
    // day 50.
    a.Date = rentree + 20;
    a.DebutPublication = rentree + 20;
    a.FinPublication = rentree + 50;
    a.Indicateur = 1;
    if (!CreerInfosDiverses(a)) Echec(std::string("actualit\xE9 ") + item.Titre + " refus\xE9" "e");
    const uint32_t numero = TableInfosDiverses().NumeroCourant();
    TableClasse().Parcourir([numero, &item] {
      // The relation is created only when the class name begins with the item's level, as the
      // prefix test comes first in the condition.
      if (ClasseCourante().Nom.Lire().rfind(item.Niveau, 0) == 0 &&
          !CreerRelationClasseInfosDiverses(TableClasse().NumeroCourant(), numero))
        Echec("publication d'actualit\xE9 refus\xE9" "e");
      return false;
    });
  }
}

// The codes are created in the order listed, and the first refusal ends the routine.
void CreerSequencesGrille() {
  if (DonnerTableDomaine(".SQG") == nullptr || TableSequenceGrille().Xi() == nullptr) return;
  for (const char* code : {"M1", "M2", "M3", "M4", "S1", "S2", "S3", "S4"})
    if (!CreerSequenceGrille(code, 1, 1)) Echec("s\xE9quence refus\xE9" "e");
}

// Needs at least two teachers, read by index without a check; the number of students is tested
// below.
void CreerStatistiquesInternet(const std::vector<uint32_t>& professeurs) {
  if (DonnerTableDomaine(".STP") == nullptr || DonnerTableDomaine(".STU") == nullptr ||
      TableStatsPageInternet().Xi() == nullptr || TableStatsUtilisateurInternet().Xi() == nullptr)
    return;
  // The Monday is reached from a Saturday in September plus two days: when 1 September is a
  // Wednesday, the Saturday is the 4th and lundi the 6th.
  const TDateTime lundi = SamediDepuis(DecoderDate(ParametresBase().DebutAnneeScolaire).Annee, 9, 1) + 2;
  // Each tab gets (jour + onglet) % 3 + 1 visits a day in each space, from one to three: day 2 and
  // tab 2 give 4 % 3 + 1 = 2.
  for (int32_t jour = 0; jour < 5; ++jour)
    for (uint8_t onglet = 0; onglet < 3; ++onglet)
      for (uint8_t espace : {EI_Professeurs, EI_Eleves})
        for (int32_t visite = 0; visite <= (jour + onglet) % 3; ++visite) EnregistrerVisiteOnglet(onglet, espace, lundi + jour);
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  if (eleves.size() < 3) Echec("connexions");
  // Both teachers connect on all five days. Students connect when the day and their rank have the
  // same parity: ranks 0 and 2 on days 0, 2 and 4, rank 1 on days 1 and 3.
  for (int32_t jour = 0; jour < 5; ++jour) {
    for (size_t p = 0; p < 2; ++p) EnregistrerConnexionUtilisateurInternet(EI_Professeurs, professeurs[p], 0, lundi + jour);
    for (size_t e = 0; e < 3; ++e)
      if ((jour + e) % 2 == 0) EnregistrerConnexionUtilisateurInternet(EI_Eleves, eleves[e], 0, lundi + jour);
  }
}

}  // namespace korvale::demo
