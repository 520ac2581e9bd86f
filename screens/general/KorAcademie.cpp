/*
 * Reads the school holidays of a zone from an XML file, works out the French national public
 * holidays, and writes both into the holiday table. In the full fill, the file is read, filtered
 * and clipped to one school year before the table is touched. National days are then added one by
 * one, each joined to the periods it touches, while school holidays go in as single days and are
 * merged at the end. The table's current record is shared state: the search functions leave it on
 * the period they found, and the code that extends a period reads it straight afterwards.
 */
#include "screens/general/KorAcademie.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Forms.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/PanelLUMMessage.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

namespace {

// 52 whole weeks: the national holiday loop visits offsets 0 to 363 from the first day.
constexpr int32_t JOURS_ANNEE_SCOLAIRE = 364;

// Indexed by zone number and compared with the file's `libelle` attribute, so order and UTF-8
// bytes both matter. "Cal\xC3\xA9" "donie" is cut in two because the d would otherwise be read as
// another hexadecimal digit of the escape.
const char* const LibellesZones[] = {"",          "A",         "B",          "C",          "Corse",
                                     "Guadeloupe", "Martinique", "Guyane",     "R\xC3\xA9union", "Mayotte",
                                     "Cal\xC3\xA9" "donie", "Polyn\xC3\xA9sie", "StPierreMiquelon", "WallisFutuna"};
// Last valid index of LibellesZones; it bounds both the label lookup and the search over all
// zones, so it must follow the table.
constexpr int32_t ZONE_MAX = 13;

// A number of the date text at [debut, debut + longueur), digits only.
int32_t NombreDate(const std::string& texte, size_t debut, size_t longueur) {
  // A text that stops early gives the characters that are left: "2024-09-5" yields "5" for the
  // day, and "2024-09" yields an empty piece, refused below.
  const std::string morceau = texte.size() >= debut + longueur ? texte.substr(debut, longueur)
                                                                : (texte.size() > debut ? texte.substr(debut) : "");
  // Checked before std::stoi, which would accept a sign, leading blanks or trailing text. With at
  // most four digits the conversion cannot overflow.
  if (morceau.empty() || !std::all_of(morceau.begin(), morceau.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw EConvertError("'" + morceau + "' n'est pas une valeur enti\xE8re correcte");
  return std::stoi(morceau);
}

// "yyyy-mm-dd": year in characters 1 to 4, month in 6 and 7, day in 9 and 10.
TDateDecodee LireDate(const std::string& texte) {
  TDateDecodee d;
  d.Annee = NombreDate(texte, 0, 4);
  d.Mois = NombreDate(texte, 5, 2);
  d.Jour = NombreDate(texte, 8, 2);
  TDateTime verifiee;
  // Digits alone do not make a date: 2023-02-30 passes the three reads and is refused here.
  if (!EssayerEncoderDate(d.Annee, d.Mois, d.Jour, verifiee))
    throw EConvertError("'" + texte + "' n'est pas une date correcte");
  return d;
}

// xmlGetProp hands over an allocated copy, freed here after the string is built. A missing
// attribute reads as an empty text, which LireDate then refuses.
std::string Attribut(xmlNode* noeud, const char* nom) {
  std::unique_ptr<xmlChar, void (*)(void*)> v(xmlGetProp(noeud, reinterpret_cast<const xmlChar*>(nom)), xmlFree);
  return v ? reinterpret_cast<const char*>(v.get()) : "";
}

// The `debut` and `fin` texts of the zone's `vacances` nodes, in file order.
std::vector<std::pair<std::string, std::string>> LireNoeudsVacances(const std::string& chemin, int32_t zone) {
  // The document is declared before the context and the result, so it is freed last; the nodes of
  // the result point into it. XML_PARSE_NONET keeps the parser off the network.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadFile(chemin.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING), xmlFreeDoc);
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    std::string message = e && e->message ? e->message : "document XML incorrect";
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    throw Exception(message);
  }
  std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContext*)> contexte(xmlXPathNewContext(doc.get()),
                                                                       xmlXPathFreeContext);
  // The label is one of the program's own constants: no quote can reach the path.
  const std::string xpath = "//calendrier/zone[@libelle=\"" + LibelleZone(zone) + "\"]/vacances";
  std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObject*)> r(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), contexte.get()), xmlXPathFreeObject);
  std::vector<std::pair<std::string, std::string>> noeuds;
  // A zone absent from the file is not an error: it gives an empty list.
  if (!r || r->type != XPATH_NODESET || r->nodesetval == nullptr) return noeuds;
  for (int i = 0; i < r->nodesetval->nodeNr; ++i)
    noeuds.emplace_back(Attribut(r->nodesetval->nodeTab[i], "debut"), Attribut(r->nodesetval->nodeTab[i], "fin"));
  return noeuds;
}

bool TableJoursFeriesVide() { return TableJourFerie().Nombre() == 0; }

}  // namespace

const std::array<TypeAcademie, 35>& Academies() {
  static const std::array<TypeAcademie, 35> academies = {{
      {"Aix-Marseille", 2},       {"Amiens", 2},
      {"Besan\xC3\xA7on", 2},     {"Bordeaux", 3},
      {"Caen", 1},                {"Clermont-Ferrand", 1},
      {"Corse", 4},               {"Cr\xC3\xA9teil", 3},
      {"Dijon", 2},               {"Grenoble", 1},
      {"Guadeloupe", 5},          {"Guyane", 7},
      {"Lille", 2},               {"Limoges", 2},
      {"Lyon", 1},                {"Martinique", 6},
      {"Mayotte", 9},             {"Montpellier", 1},
      {"Nancy-Metz", 1},          {"Nantes", 1},
      {"Nice", 2},                {"Nouvelle Cal\xC3\xA9" "donie", 10},
      {"Orl\xC3\xA9" "ans-Tours", 2}, {"Paris", 3},
      {"Poitiers", 2},            {"Polyn\xC3\xA9sie fran\xC3\xA7" "aise", 11},
      {"Reims", 2},               {"Rennes", 1},
      {"R\xC3\xA9union", 8},      {"Rouen", 2},
      {"St Pierre et Miquelon", 12}, {"Strasbourg", 2},
      {"Toulouse", 1},            {"Versailles", 3},
      {"Wallis et Futuna", 13},
  }};
  return academies;
}

std::string LibelleZone(int32_t zone) { return zone >= 0 && zone <= ZONE_MAX ? LibellesZones[zone] : ""; }

bool EstZoneAnneeCivile(int32_t zone) { return zone == 10 || zone == 13; }

void LireVacancesScolairesFichier(const std::string& chemin, int32_t annee, int32_t zone,
                                  TypeTableauVacancesScolaires& vacances) {
  vacances.clear();
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(chemin, erreur)) return;
  const auto noeuds = LireNoeudsVacances(chemin, zone);
  if (noeuds.empty()) return;
  TypeTableauVacancesScolaires lues;
  // The kind of year comes from the file's first holiday, not from EstZoneAnneeCivile, so the data
  // decides how the dates are clipped.
  const bool anneeCivile = LireDate(noeuds.front().second).Mois < 7;
  for (const auto& [texteDebut, texteFin] : noeuds) {
    TDateDecodee f = LireDate(texteFin);
    TDateDecodee d = LireDate(texteDebut);
    // For `annee` 2023 in an ordinary zone, a holiday ending in July 2023 is skipped and one
    // ending in September 2023 is kept. In a calendar-year zone the limit is December 2022.
    const bool tropTot = anneeCivile ? f.Annee < annee - 1 || (f.Annee == annee - 1 && f.Mois < 12)
                                     : f.Annee < annee || (f.Annee == annee && f.Mois < 8);
    if (tropTot) continue;
    // Stopping here relies on the file's chronological order; later nodes are not even parsed, so
    // a bad date among them goes unnoticed.
    if (d.Annee > annee + 1 || (d.Annee == annee + 1 && d.Mois > (anneeCivile ? 1 : 8))) break;
    if (anneeCivile) {
      if (d.Annee == annee - 1 && d.Mois < 12) d = {annee - 1, 12, 1};
      if (f.Annee == annee + 1 && f.Mois > 1) f = {annee + 1, 1, 31};
    } else {
      // `Debut` is the day before the holiday, so 31 July makes 1 August the first day off: for
      // 2023, 8 July to 4 September becomes 31 July to 4 September.
      if (d.Annee == annee && d.Mois < 8) d = {annee, 7, 31};
      if (f.Annee == annee + 1 && f.Mois > 8) f = {annee + 1, 8, 31};
    }
    lues.push_back({EncoderDate(d.Annee, d.Mois, d.Jour), EncoderDate(f.Annee, f.Mois, f.Jour)});
  }
  // The output is filled only here, so an exception on the way leaves it empty, as cleared at the
  // start.
  if (lues.size() > 2) vacances = std::move(lues);
}

std::string CheminFichierVacances() { return DonnerRepertoireProgramme() + "vacances.xml"; }

void LireVacancesScolaires(int32_t annee, int32_t zone, TypeTableauVacancesScolaires& vacances) {
  LireVacancesScolairesFichier(CheminFichierVacances(), annee, zone, vacances);
}

int32_t AnneeVacancesScolaires(int32_t zone, TDateTime debut, TDateTime fin) {
  const int32_t annee = DecoderDate(debut).Annee;
  // A start on 10 December 2023 is 22 days from the next 1 January and 343 from the previous one,
  // so the year is 2024. A start on 15 February 2024 stays in 2024.
  if (EstZoneAnneeCivile(zone))
    return EncoderDate(annee + 1, 1, 1) - debut < debut - EncoderDate(annee, 1, 1) ? annee + 1 : annee;
  // A year from 8 January to 5 July 2024 ends before 1 August 2024, so it belongs to the school
  // year begun in 2023.
  return EncoderDate(annee, 8, 1) >= fin ? annee - 1 : annee;
}

bool VacancesCouvrentAnnee(int32_t zone, const TypeTableauVacancesScolaires& vacances, TDateTime debut, TDateTime fin) {
  if (vacances.empty()) return false;
  const int32_t annee = AnneeVacancesScolaires(zone, debut, fin);
  // Coverage is judged on one 1 January. For an ordinary year from September 2023 to July 2024 the
  // test day is 1 January 2024, which must fall strictly between the first holiday's start and the
  // last one's end; the list must therefore be in date order.
  TDateTime test = EncoderDate(annee, 1, 1);
  if (!EstZoneAnneeCivile(zone) && EncoderDate(annee + 1, 1, 1) < fin) test = EncoderDate(annee + 1, 1, 1);
  return vacances.front().Debut < test && test < vacances.back().Fin;
}

bool VacancesDisponibles(int32_t zone) {
  const TParametresBase& p = ParametresBase();
  // Zone 0 tries the numbers 0 to ZONE_MAX and stops at the first covered one; another number
  // makes a single pass.
  for (int32_t z = zone == 0 ? 0 : zone; z <= (zone == 0 ? ZONE_MAX : zone); ++z) {
    TypeTableauVacancesScolaires vacances;
    LireVacancesScolaires(AnneeVacancesScolaires(z, p.DebutAnneeScolaire, p.FinAnneeScolaire), z, vacances);
    if (VacancesCouvrentAnnee(z, vacances, p.DebutAnneeScolaire, p.FinAnneeScolaire)) return true;
  }
  return false;
}

std::vector<TDateTime> JoursFeriesNationaux(int32_t annee) {
  const TDateTime paques = Paques(annee);
  // Easter Sunday and Monday, Ascension (39 days after), Whit Sunday and Monday. A date can appear
  // twice: with Easter on 23 March 2008, Ascension falls on 1 May.
  std::vector<TDateTime> jours = {paques, paques + 1, paques + 39, paques + 49, paques + 50};
  for (auto [mois, jour] : {std::pair{1, 1}, {12, 25}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {5, 1}, {5, 8}})
    jours.push_back(EncoderDate(annee, mois, jour));
  std::sort(jours.begin(), jours.end());
  return jours;
}

// The owner of the question's two radio buttons: keeps the choice they show.
class TConfirmerSuppressionJousFeries {
 public:
  explicit TConfirmerSuppressionJousFeries(bool choix) : Choix(choix) {}
  void RadioBouton1Click(TComponent* sender) {
    if (auto* b = dynamic_cast<TCheckBox*>(sender)) Choix = b->Checked();
  }
  // The second button stands for the opposite choice, hence the negation: both handlers leave the
  // same value whichever runs last.
  void RadioBouton2Click(TComponent* sender) {
    if (auto* b = dynamic_cast<TCheckBox*>(sender)) Choix = !b->Checked();
  }
  bool Choix;
};

int32_t ConfirmerCalculJoursFeries(const std::string& question, const std::string& choix1, const std::string& choix2,
                                   bool& supprimerExistants) {
  TConfirmerSuppressionJousFeries proprietaire(supprimerExistants);
  TypeTexteEventCheckedPourCheckBox choix;
  choix[0] = {TexteBaseVersEcran(choix1),
              [&proprietaire](TComponent* s) { proprietaire.RadioBouton1Click(s); }, supprimerExistants};
  choix[1] = {TexteBaseVersEcran(choix2),
              [&proprietaire](TComponent* s) { proprietaire.RadioBouton2Click(s); }, !supprimerExistants};
  // Declared after `proprietaire`, so the panel is destroyed first and its handlers never outlive
  // the object they refer to.
  std::unique_ptr<TPanel> panneau(TFichePanelLUMMessage::CreerPanelLUMMessageAvecCheckBox(
      "", TexteBaseVersEcran(question), 418, 118, 418, false, true, 2, choix));
  const int32_t reponse = AfficherMessage(true, "", "", kmConfirmation, mdbOuiNon, panneau.get(), 0, 0, 0, true);
  // Any answer other than yes counts as no and leaves the caller's choice unchanged.
  if (reponse == mrYes) {
    supprimerExistants = proprietaire.Choix;
    return mrYes;
  }
  return mrNo;
}

bool EstDansJourFerie(TDateTime date) { return PositionnerJourFerieSurDate(date); }

bool ChercherJourFerieContigu(bool& avantDebut, TDateTime date) {
  // 0 stands for "none found". The scan only notes the Ident; the table is positioned on it once
  // the scan is over.
  uint32_t trouve = 0;
  for (bool debut : {true, false}) {
    ParcourirJoursFeries([&] {
      const TArticleJourFerie& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
      if (debut ? a.Debut == date + 1 : a.Fin == date - 1) trouve = a.Ident;
      return trouve != 0;
    });
    if (trouve != 0) {
      avantDebut = debut;
      return PositionnerJourFerieSurNumero(trouve);
    }
  }
  return false;
}

void AjouterJourFerieNational(TDateTime date) {
  if (TableJoursFeriesVide()) {
    CreerJourFerie(date, date);
    return;
  }
  if (EstDansJourFerie(date)) return;
  bool avantDebut = false;
  if (!ChercherJourFerieContigu(avantDebut, date)) {
    CreerJourFerie(date, date);
    return;
  }
  // Taken before the next scan, while the table is still on the period found by
  // ChercherJourFerieContigu.
  const uint32_t etendu = ArticleDe<TArticleJourFerie>(TableJourFerie()).Ident;
  // The other side of the day: a period that the extended one now touches is merged into it.
  TDateTime bord = 0;
  uint32_t autre = 0;
  // With periods 10-12 and 14-16 and the day 13, the period 14-16 is found first, so this looks
  // for one ending on 12: `autre` is 10-12 and `bord` is 10.
  ParcourirJoursFeries([&] {
    const TArticleJourFerie& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
    if (avantDebut ? a.Fin == date - 1 : a.Debut == date + 1) {
      autre = a.Ident;
      bord = avantDebut ? a.Debut : a.Fin;
    }
    return autre != 0;
  });
  if (avantDebut) {
    ModifierDebutJourFerie(etendu, date);
    // The neighbour goes before its span is taken over, so the two never overlap; if the deletion
    // fails, the period keeps only the added day.
    if (autre != 0 && SupprimerJourFerie(autre)) ModifierDebutJourFerie(etendu, bord);
  } else {
    ModifierFinJourFerie(etendu, date);
    if (autre != 0 && SupprimerJourFerie(autre)) ModifierFinJourFerie(etendu, bord);
  }
}

bool CalculerJoursFeriesNationaux(const TConfirmationCalculJoursFeries& confirmer) {
  TModificationBase modification;
  if (!TableJoursFeriesVide()) {
    bool supprimer = true;
    const int32_t reponse = confirmer(
        TraduireCleOuDefaut("EcnParametreCalculJoursFeriesVoulezVous", "Voulez-vous calculer les jours f\xE9ri\xE9s") + " :",
        TraduireCleOuDefaut("EcnParametreMessage1CalculJoursFeries", "En supprimant les jours f\xE9ri\xE9s existants") + ".",
        TraduireCleOuDefaut("EcnParametreMessage2CalculJoursFeries", "En conservant les jours f\xE9ri\xE9s existants") + ".",
        supprimer);
    if (reponse != mrYes) return false;
    if (supprimer) SupprimerTousJoursFeries();
  }
  // Whole days are needed: a time of day in the start would make the equality search below miss
  // every holiday.
  const TDateTime debut = std::floor(ParametresBase().DebutAnneeScolaire);
  int32_t annee = 0;
  std::vector<TDateTime> feries;
  for (int32_t i = 0; i < JOURS_ANNEE_SCOLAIRE; ++i) {
    const TDateTime jour = debut + i;
    // The list is rebuilt only when the year changes, so a school year running over New Year
    // computes it twice.
    if (const int32_t a = DecoderDate(jour).Annee; a != annee) {
      annee = a;
      feries = JoursFeriesNationaux(annee);
    }
    if (std::find(feries.begin(), feries.end(), jour) != feries.end()) AjouterJourFerieNational(jour);
  }
  return true;
}

void RemplirJoursFeriesAcademie(const TChoixRemplissageJoursFeries& choix,
                                const std::function<int32_t()>& demanderSuppression,
                                const TConfirmationCalculJoursFeries& confirmer) {
  const TParametresBase& p = ParametresBase();
  // Read first: a file refused here leaves the table as it was.
  TypeTableauVacancesScolaires vacances;
  if (choix.Zone >= 0)
    LireVacancesScolaires(AnneeVacancesScolaires(choix.Zone, p.DebutAnneeScolaire, p.FinAnneeScolaire), choix.Zone,
                          vacances);
  TModificationBase modification;
  // The question is put only when there are holidays to insert and existing ones to lose. After a
  // yes the table is empty, so CalculerJoursFeriesNationaux does not ask again.
  if (!vacances.empty() && !TableJoursFeriesVide()) {
    const int32_t reponse = demanderSuppression();
    if (reponse == mrCancel) return;
    if (reponse == mrYes) SupprimerTousJoursFeries();
  }
  // Refusing the national calculation also gives up the zone's holidays.
  const bool continuer =
      choix.FeriesNationaux ? CalculerJoursFeriesNationaux(confirmer) : choix.VacancesZone && !vacances.empty();
  if (!continuer) return;
  if (choix.VacancesZone && !vacances.empty()) {
    for (TDateTime jour = std::floor(p.DebutAnneeScolaire); jour <= p.FinAnneeScolaire; jour += 1) {
      // Both ends are excluded: classes end on 20 October and resume on 6 November, so 21 October
      // to 5 November are created.
      const bool enVacances = std::any_of(vacances.begin(), vacances.end(),
                                          [jour](const TypeVacancesScolaires& v) { return v.Debut < jour && jour < v.Fin; });
      // A day already in a period (a national holiday) is not created twice over it.
      if (enVacances && !EstDansJourFerie(jour)) CreerJourFerie(jour, jour);
    }
  }
  // The loop leaves one-day periods side by side, so the merge has to come after it.
  FusionnerJoursFeriesContigus();
}

}  // namespace korvale
