/*
 * Keeps the display rows of the sanction list in memory, so that drawing needs no table access,
 * and holds the helpers that word and compare sanctions. The two build functions empty the rows,
 * walk the students' sanctions and append through `AjouterLigneSanctionCourante`;
 * `RemplirLigneDeSanction` refills a row in place after a change. Filling reads the current
 * sanction, so the sanction table must be positioned first. A second shared list holds the
 * proposed durations, counted in half days.
 */
#include "screens/discipline/KorAffSanction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "database/xi/Xi.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "screens/discipline/KorLignesDossierEleve.h"

namespace korvale {

namespace {

// Handed out by reference; appending or rebuilding can move the rows, so do not keep a pointer to
// one across those calls.
std::vector<TLigneSanctionAffichee> lignesSanctions;
// In half days, ascending and without duplicates, which the binary search in
// `InsererDureeProposee` relies on. Empty until first asked for.
std::vector<int32_t> dureesProposees;

// The rank of a record in a key of a served table (0: none or not served).
int32_t RangSanction(std::string_view extension, uint32_t numero, int32_t cle) {
  if (numero == 0 || !EstTableServie(extension)) return 0;
  return int32_t(DonnerPositionArticleXi(DonnerTableDomaine(extension)->Xi(), numero, cle));
}

// A staff member's rank in the name order the decider lists follow (0: none).
int32_t RangDecideurSanction(uint32_t agent) {
  if (agent == 0 || !EstTableServie(".AGE")) return 0;
  // Counts staff members along the name walk and stops at the match, since true ends a walk: the
  // third one met gives 3. One the walk does not meet gives 0. The cost grows with the staff list
  // for each row filled.
  int32_t rang = 0, trouve = 0;
  ParcourirAgentsParNom([&] {
    ++rang;
    if (TableAgent().NumeroCourant() == agent) trouve = rang;
    return trouve != 0;
  });
  return trouve;
}

// The first dossier filing the sanction (0: none).
uint32_t DossierDeSanction(uint32_t sanction) {
  if (!EstTableServie(".DOS") || !EstTableServie(".EDO")) return 0;
  uint32_t dossier = 0;
  ParcourirDossiersDeElement(GED_Sanction, sanction, [&] {
    dossier = TableDossier().NumeroCourant();
    // True stops the walk at the first dossier; its number is read while it is still the current
    // one.
    return true;
  });
  return dossier;
}

}  // namespace

std::vector<TLigneSanctionAffichee>& LignesSanctionsAffichees() { return lignesSanctions; }

void CreerTableSanctionsAffichees() { lignesSanctions.clear(); }
// Unlike the creation above, which keeps the memory for the next fill, this also asks for it to be
// given back.
void DetruireTableSanctionsAffichees() {
  lignesSanctions.clear();
  lignesSanctions.shrink_to_fit();
}

// The first row with this number wins; -1 when the sanction is not displayed.
int32_t LigneDeSanction(uint32_t sanction) {
  for (size_t i = 0; i < lignesSanctions.size(); ++i)
    if (lignesSanctions[i].Sanction == sanction) return int32_t(i);
  return -1;
}

std::string TexteJourMoisSanction(double date) {
  const TDateDecodee d = DecoderDate(date);
  char texte[8];
  // The remainders hold each number to two digits, so the text always fits the buffer: 5 March
  // gives "05/03".
  std::snprintf(texte, sizeof texte, "%02d/%02d", int(d.Jour) % 100, int(d.Mois) % 100);
  return texte;
}

std::string DonnerTextePeriodeLigneSanction(uint8_t genre, double debut, double fin, float duree, uint8_t demiJournee) {
  // A date of 0 stands for no date.
  const bool deuxDates = debut > 0 && fin > 0;
  const std::string aprem = TraduireCleOuDefaut("KorAffSaisieSanctionAprem", "(apr\xE8s-midi)");
  if (genre == GNS_ExclusionTemporaire && deuxDates) {
    // Whole days are compared, so two times within one day count as a single day. Over several
    // days a start in the afternoon gives "du 05/03 (après-midi) au 07/03".
    if (JourEntier(debut) != JourEntier(fin))
      return "du " + TexteJourMoisSanction(debut) + (demiJournee == 1 ? " " + aprem : std::string()) + " au " +
             TexteJourMoisSanction(fin);
    std::string texte = "le " + TexteJourMoisSanction(debut);
    // On a single day a duration below 1 is a half day, so the text must say which: 0.5 with
    // `demiJournee` 1 gives "le 05/03 (après-midi)", any other value "(matin)". A full day gives
    // just "le 05/03".
    if (duree < 1)
      texte += " " + (demiJournee == 1 ? aprem : TraduireCleOuDefaut("KorAffSaisieSanctionMatin", "(matin)"));
    return texte;
  }
  // A permanent exclusion has no end to show, so the start alone is enough here.
  if (genre == GNS_ExclusionDefinitive) return debut > 0 ? "A partir du " + TexteJourMoisSanction(debut) : std::string();
  if (genre != GNS_ExclusionTemporaire && deuxDates)
    return "du " + TexteJourMoisSanction(debut) + " au " + TexteJourMoisSanction(fin);
  // Reached when a date the kind needs is missing.
  return {};
}

// Needs the sanction to be current and `l.Genre` already set, because the period text depends on
// it. The student, the class and their names are left alone, which lets the same function serve
// new rows and refills.
void RemplirLigneSanction(TLigneSanctionAffichee& l) {
  const TArticleSanction s = SanctionCourante();
  const uint32_t sanction = TableSanction().NumeroCourant();
  l.DateDecision = s.DateSanction;
  // The reason is the dossier subject the sanction is filed under.
  {
    // Finding the dossier moves the dossier table; the guard puts it back at the end of this
    // block.
    TGardePositionXi gardeDossier(EstTableServie(".DOS") ? TableDossier().Xi() : nullptr);
    l.Dossier = DossierDeSanction(sanction);
  }
  l.ObjetDossier = s.NumeroObjetDossier;
  l.RangMotif = RangSanction(".ODO", s.NumeroObjetDossier, 2);
  l.LibelleMotif = DonnerNomObjetDossierSanction(s);
  l.DossierPublie = EstTableServie(".DOS") && EstDossierDeElementPublie(sanction, GED_Sanction) ? 1 : 0;
  l.Nature = s.NumeroNatureSanction;
  l.RangNature = RangSanction(".NAS", s.NumeroNatureSanction, 3);
  l.LibelleNature = DonnerNomNatureSanction(s);
  l.Decideur = s.NumeroAgent;
  // Ranked by the name walk rather than by a table key, so that sorting on this column follows the
  // decider lists.
  l.RangDecideur = RangDecideurSanction(s.NumeroAgent);
  l.NomDecideur = s.NumeroAgent != 0 ? DonnerNomAgentFormateDeArticle(s.NumeroAgent, 2, false, false) : std::string();
  l.TextePeriode = DonnerTextePeriodeLigneSanction(l.Genre, s.DateDebut, s.DateFin, s.DureeSanction, s.DemiJourneeDebut);
  l.DateDebut = s.DateDebut;
  l.DateFin = s.DateFin;
  l.DureeEnJours = DonnerDureeSanctionEnJours();
  l.Duree = s.DureeSanction;
  l.TexteDuree = DonnerTexteDureeSanction();
  l.GenreDuree = s.GenreDureeSanction;
  l.DemiJournee = s.DemiJourneeDebut;
  l.Commentaire = DonnerCommentaireSanction(false);
  l.LettreType = s.NumeroLettreType;
  // The number is kept even when the letter table is not served; only the label is then empty.
  l.NomLettreType = s.NumeroLettreType != 0 && EstTableServie(".LTY") ? DonnerLibelleLettreType(s.NumeroLettreType) : "";
  l.SMSType = s.NumeroSMSType;
  l.RangSMSType = RangSanction(".STY", s.NumeroSMSType, 2);
  l.NomSMSType = s.NumeroSMSType != 0 && EstTableServie(".STY") ? DonnerLibelleSMSTypeDeReference(s.NumeroSMSType) : "";
  l.CourrierEnvoye = s.CourrierEnvoye;
  l.SMSEnvoye = s.SMSEnvoye;
}

// Null `criteres` means no filtering. The answer is false whether or not a row was added, so the
// walk calling it goes on.
bool AjouterLigneSanctionCourante(const TFiltreSanctions* criteres, uint32_t classe) {
  if (criteres && !EstSanctionDansFiltre(*criteres)) return false;
  const TArticleSanction s = SanctionCourante();
  TLigneSanctionAffichee l;
  l.Eleve = s.NumeroEleve;
  l.Sanction = TableSanction().NumeroCourant();
  l.Classe = classe;
  // Set before the fill below, which reads it. A sanction without a nature takes kind 4 without a
  // lookup.
  l.Genre = s.NumeroNatureSanction != 0 ? DonnerGenreNatureSanction(s.NumeroNatureSanction) : 4;
  l.NomClasse = classe != 0 ? CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire() : "";
  l.NomEleve = s.NumeroEleve != 0 ? DonnerNomEleveDeReference(s.NumeroEleve, 4) : "";
  RemplirLigneSanction(l);
  lignesSanctions.push_back(std::move(l));
  return false;
}

bool RemplirLigneSanctionCourante() {
  const int32_t i = LigneDeSanction(TableSanction().NumeroCourant());
  if (i < 0) return false;
  TLigneSanctionAffichee& l = lignesSanctions[size_t(i)];
  const uint32_t nature = SanctionCourante().NumeroNatureSanction;
  // The nature may have changed since the row was built, so the kind is worked out again before
  // the fill.
  l.Genre = nature != 0 ? DonnerGenreNatureSanction(nature) : 4;
  RemplirLigneSanction(l);
  return true;
}

bool RemplirLigneDeSanction(uint32_t sanction) {
  // A sanction that no longer exists leaves its row as it was and answers false; removing the row
  // is up to the caller.
  if (LigneDeSanction(sanction) < 0 || !EstSanction(sanction)) return false;
  return TableSanction().SurReference(sanction, [] { return RemplirLigneSanctionCourante(); });
}

void ConstruireLignesSanctionsEleves(const std::vector<TEleveEtClasse>& eleves) {
  CreerTableSanctionsAffichees();
  // The guards put both tables back where the caller had them once the rows are built.
  TGardePositionXi gardeEleve(TableEleve().Xi()), gardeSanction(TableSanction().Xi());
  for (const TEleveEtClasse& e : eleves)
    TableEleve().SurReference(e.Eleve, [&] {
      // The comma discards the walk's own result and answers true.
      return ParcourirSanctionsEleveCourant([&] { return AjouterLigneSanctionCourante(nullptr, e.Classe); }), true;
    });
}

void ConstruireLignesSanctionsClasses(const TFiltreSanctions& criteres) {
  CreerTableSanctionsAffichees();
  TGardePositionXi gardeEleve(TableEleve().Xi()), gardeSanction(TableSanction().Xi());
  for (uint32_t classe : criteres.Classes) {
    // Reading the class makes it current; a class that cannot be read is skipped.
    if (!EstTableServie(".CLA") || !LireArticleXi(TableClasse().Xi(), classe)) continue;
    std::vector<uint32_t> eleves;
    ParcourirElevesDeClasse(classe, false, criteres.Debut, criteres.Fin, [&] {
      const uint32_t e = TableEleve().NumeroCourant();
      // Someone the walk meets more than once in the class is kept once, otherwise the sanctions
      // would be listed twice under it. The order of the walk is preserved.
      if (std::find(eleves.begin(), eleves.end(), e) == eleves.end()) eleves.push_back(e);
      return false;
    });
    // Sanctions are read after the class walk has ended, so moving the student table cannot
    // disturb it. A student of two listed classes gets rows under each.
    for (uint32_t e : eleves)
      TableEleve().SurReference(e, [&] {
        return ParcourirSanctionsEleveCourant([&] { return AjouterLigneSanctionCourante(&criteres, classe); }), true;
      });
  }
}

// Starts with all common bits set and clears those on which a sanction differs from the first;
// comparing with the first is enough, as equality carries over. With dates A, A, B and all else
// equal, only the date bit goes. An empty or single selection keeps the full mask.
uint32_t CalculerMasqueCommunSanctions(const std::vector<uint32_t>& selection) {
  uint32_t masque = MASQUE_SANCTIONS_COMMUNES;
  if (selection.size() < 2) return masque;
  const auto lire = [](uint32_t s) { return CopieArticle<TArticleSanction>(TableSanction(), s); };
  // Publication belongs to the dossier, not to the sanction record, so it needs its own lookup.
  const auto publie = [](uint32_t s) { return EstTableServie(".DOS") && EstDossierDeElementPublie(s, GED_Sanction); };
  const TArticleSanction p = lire(selection.front());
  const bool publie0 = publie(selection.front());
  for (size_t i = 1; i < selection.size(); ++i) {
    const TArticleSanction s = lire(selection[i]);
    const auto effacer = [&masque](bool different, uint32_t bit) {
      if (different) masque &= ~bit;
    };
    effacer(s.DateSanction != p.DateSanction, MSA_DateDecision);
    effacer(s.NumeroNatureSanction != p.NumeroNatureSanction, MSA_Nature);
    effacer(s.NumeroObjetDossier != p.NumeroObjetDossier, MSA_Motif);
    effacer(s.NumeroAgent != p.NumeroAgent, MSA_Decideur);
    effacer(publie(selection[i]) != publie0, MSA_Publication);
    // A length means nothing without its unit, so a difference in either clears the bit.
    effacer(s.DureeSanction != p.DureeSanction || s.GenreDureeSanction != p.GenreDureeSanction, MSA_Duree);
    effacer(s.DemiJourneeDebut != p.DemiJourneeDebut, MSA_DemiJournee);
    effacer(s.DateDebut != p.DateDebut, MSA_DateDebut);
    effacer(s.DateFin != p.DateFin, MSA_DateFin);
    effacer(s.NumeroLettreType != p.NumeroLettreType, MSA_LettreType);
    // One bit covers both sendings: a differing letter flag or SMS flag clears it.
    effacer(s.CourrierEnvoye != p.CourrierEnvoye || s.SMSEnvoye != p.SMSEnvoye, MSA_Envois);
    effacer(s.Commentaire.Lire() != p.Commentaire.Lire(), MSA_Commentaire);
  }
  return masque;
}

std::vector<int32_t>& DureesProposees() {
  // Filled on first use, and again with the defaults if a caller has emptied the list.
  if (dureesProposees.empty()) InitialiserDureesProposees();
  return dureesProposees;
}

void InitialiserDureesProposees() {
  // Gives 1, 2, 4, 6 up to 30 half days: half a day, then 1 to 15 whole days.
  dureesProposees = {1};
  for (int32_t n = 1; n <= 15; ++n) dureesProposees.push_back(2 * n);
}

// Takes days and returns the index in the list, adding the duration if needed. 2.5 days is 5 half
// days, inserted between 4 and 6 at index 3; 3 days is 6, found without insertion. Zero or less
// gives -1 and leaves the list alone.
int32_t InsererDureeProposee(float duree, bool* insere) {
  if (insere) *insere = false;
  if (duree <= 0) return -1;
  std::vector<int32_t>& d = DureesProposees();
  const int32_t demis = int32_t(std::lround(double(duree) * 2));
  auto position = std::lower_bound(d.begin(), d.end(), demis);
  if (position == d.end() || *position != demis) {
    // Inserting can move the storage, so the iterator must be taken again from the result for the
    // index below to be right.
    position = d.insert(position, demis);
    if (insere) *insere = true;
  }
  return int32_t(position - d.begin());
}

std::string DonnerTexteJoursOuvresSanction(double debut, double fin) {
  if (!(debut > 0 && fin > 0)) return {};
  const int32_t n = CompterJoursOuvresEntre(debut, fin);
  // Only 1 takes the singular; 0 takes the plural. The default wordings begin with a space, as
  // none is added here: "(3 jours ouvrés)".
  return "(" + std::to_string(n) +
         (n == 1 ? TraduireCleOuDefaut("EcnSaisieSanctionNombreJour", " jour ouvr\xE9")
                 : TraduireCleOuDefaut("EcnSaisieSanctionNombreJours", " jours ouvr\xE9s")) +
         ")";
}

}  // namespace korvale
