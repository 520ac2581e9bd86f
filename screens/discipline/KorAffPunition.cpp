/*
 * Builds the in-memory rows of the punishment lists, refreshes and sorts them, and works out which
 * values a selection has in common. ConstruireLignesEleves and ConstruireLignesClasses empty the
 * shared vector, walk the punishments and call AjouterLignesPunitionCourante on each current one.
 * That creates the rows, filled by RemplirLignePunition and, for the session part,
 * RemplirSeanceLignePunition. After an edit RemplirLignesPunition refills the rows of one
 * punishment in place. TrierLignesPunitions reorders the vector, so a row index holds only until
 * the next build or sort.
 */
#include "screens/discipline/KorAffPunition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "database/xi/Xi.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "screens/discipline/KorLignesDossierEleve.h"

namespace korvale {

namespace {

// The single set of rows, shared by all the functions below and handed out by reference through
// LignesPunitionsAffichees.
std::vector<TLignePunitionAffichee> lignesPunitions;

// The rank of a record in a key of a served table (0: none or not served).
int32_t RangPunition(std::string_view extension, uint32_t numero, int32_t cle) {
  // The served test comes before the table is dereferenced. The ranks serve as sort values, so
  // `cle` decides the order a column gets.
  if (numero == 0 || !EstTableServie(extension)) return 0;
  return int32_t(DonnerPositionArticleXi(DonnerTableDomaine(extension)->Xi(), numero, cle));
}

// A staff member's rank among the staff of its function (staff key 2: function, name).
int32_t RangAgentDansFonctionPunition(uint32_t agent) {
  if (agent == 0 || !EstTableServie(".AGE")) return 0;
  const uint32_t fonction = DonnerFonctionDeAgent(agent);
  int32_t rang = 0, trouve = 0;
  PXi xi = TableAgent().Xi();
  TGardePositionXi garde(xi);
  for (bool ok = LirePremierXi(xi, 2); ok && trouve == 0; ok = LireSuivantXi(xi, 2)) {
    if (AgentCourant().Fonction != fonction) continue;
    ++rang;
    if (TableAgent().NumeroCourant() == agent) trouve = rang;
  }
  return trouve;
}

// Function, person ranks and text of a requester or supervisor (a teacher first).
struct TPersonnePunition {
  uint32_t Fonction = 0;
  int32_t RangFonction = 0, RangPersonne = 0;
  std::string Texte;
};
// A teacher wins over an agent when both are given. With neither, the function, the ranks and the
// text stay empty.
TPersonnePunition PersonnePunition(uint32_t agent, uint32_t professeur) {
  TPersonnePunition p;
  if (professeur != 0) {
    p.Fonction = DonnerFonctionProfesseur();
    // Teacher ranks start at 0 here: rank 5 becomes 4. The floor keeps the "not served" 0 from
    // turning into -1, which would wrap in the unsigned sort values.
    p.RangPersonne = std::max(0, RangPunition(".PRO", professeur, 7) - 1);
    p.Texte = DonnerNomProfesseurDeReference(professeur, false, 0) + " (" + DonnerLibelleFonction(p.Fonction) + ")";
  } else if (agent != 0) {
    p.Fonction = DonnerFonctionDeAgent(agent);
    p.RangPersonne = RangAgentDansFonctionPunition(agent);
    p.Texte = DonnerNomAgentFormateDeArticle(agent, 0, false, true);
  }
  // Common to both cases, once the function is known; function 0 gives rank 0.
  p.RangFonction = RangPunition(".FCT", p.Fonction, 2);
  return p;
}

// Spreads the result over the flat fields of a row, which holds one such group for the requester
// and one for the supervisor.
void RemplirPersonnePunition(uint32_t agent, uint32_t professeur, uint32_t& fonction, int32_t& rangFonction,
                             int32_t& rangPersonne, std::string& texte) {
  const TPersonnePunition p = PersonnePunition(agent, professeur);
  fonction = p.Fonction;
  rangFonction = p.RangFonction;
  rangPersonne = p.RangPersonne;
  texte = p.Texte;
}

// Each line break becomes one space, a CR LF pair counting as one break: "a\r\nb" gives "a b",
// while "a\n\nb" gives two spaces.
std::string SurUneLignePunition(std::string texte) {
  std::string r;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r') {
      r += ' ';
      if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else {
      r += texte[i] == '\n' ? ' ' : texte[i];
    }
  }
  return r;
}

// The subject is checked for existence before its copy is read; no subject, or one that no longer
// exists, counts as not requiring a dossier.
bool AvecDossierObligatoirePunition(uint32_t objet) {
  return objet != 0 && EstTableServie(".ODO") && EstObjetDossier(objet) &&
         CopieArticle<TArticleObjetDossier>(TableObjetDossier(), objet).DossierAutomatique != 0;
}

// Drops the time of day so that two moments of one day sort as equal: 45000.75 gives 45000. Zero
// and negative dates give 0, as a negative value has no defined conversion to an unsigned one.
uint32_t JoursPunition(double date) { return date > 0 ? uint32_t(std::floor(date)) : 0; }

// Column names are compared on their first 30 characters at most. Cutting twice changes nothing,
// so the functions below may pass a cut name on to each other.
std::string ColonneCoupeePunition(const std::string& colonne) { return colonne.substr(0, 30); }

}  // namespace

std::vector<TLignePunitionAffichee>& LignesPunitionsAffichees() { return lignesPunitions; }

void ViderTablePunitionsAffichees() { lignesPunitions.clear(); }
void CreerTablePunitionsAffichees() {
  ViderTablePunitionsAffichees();
  // clear() alone keeps the capacity; this asks for the memory of a previous, perhaps larger, list
  // to be given back.
  lignesPunitions.shrink_to_fit();
}

// A punishment may own several rows, one per session plus a summary row; the indexes come in
// ascending order.
std::vector<size_t> LignesDePunition(uint32_t punition) {
  std::vector<size_t> r;
  for (size_t i = 0; i < lignesPunitions.size(); ++i)
    if (lignesPunitions[i].Punition == punition) r.push_back(i);
  return r;
}

// Session 0 finds the row that stands for the punishment itself, if there is one. -1 means the
// pair is not displayed.
int32_t LigneDeSeance(uint32_t punition, uint32_t seance) {
  for (size_t i = 0; i < lignesPunitions.size(); ++i)
    if (lignesPunitions[i].Punition == punition && lignesPunitions[i].Seance == seance) return int32_t(i);
  return -1;
}

void RemplirSeanceLignePunition(uint32_t seance, TLignePunitionAffichee& l) {
  // Each session field is cleared first because rows are refilled in place: without this, a row
  // with no session would keep the values of an earlier fill.
  l.DateExecution = l.DateReport = l.DateRealisation = 0;
  l.PlaceExecution = l.RangLieu = l.RangFonctionSurveillant = l.RangPersonneSurveillant = 0;
  l.AgentSurveillant = l.ProfesseurSurveillant = l.FonctionSurveillant = 0;
  l.Etat = 0;
  l.LibelleLieu.clear();
  l.TexteSurveillant.clear();
  l.CommentaireSeance.clear();
  if (seance == 0 || !EstTableServie(".PRP")) return;
  const auto s = CopieArticle<TArticleProgrammationPunition>(TableProgrammationPunition(), seance);
  l.DateExecution = s.DateExecution;
  l.DateReport = s.DateReport;
  l.PlaceExecution = s.Place;
  l.LibelleLieu = s.NumeroLieuDossier != 0 && EstTableServie(".LDO") ? DonnerNomLieuDossier(s.NumeroLieuDossier) : "";
  l.RangLieu = RangPunition(".LDO", s.NumeroLieuDossier, 3);
  l.AgentSurveillant = s.NoAgentSurveillant;
  l.ProfesseurSurveillant = s.NoProfesseurSurveillant;
  RemplirPersonnePunition(s.NoAgentSurveillant, s.NoProfesseurSurveillant, l.FonctionSurveillant,
                          l.RangFonctionSurveillant, l.RangPersonneSurveillant, l.TexteSurveillant);
  l.Etat = s._Etat;
  l.DateRealisation = s.DateRealisation;
  l.CommentaireSeance = s.Commentaire.Lire();
}

// Works on the current punishment, which the caller must have read. `l.Genre` must be set
// beforehand, since the excluded lesson depends on it.
void RemplirLignePunition(uint32_t seance, TLignePunitionAffichee& l) {
  const TArticlePunition p = PunitionCourante();
  const uint32_t punition = TablePunition().NumeroCourant();
  l.DateDemande = p.DateDemande;
  l.ObjetDossier = p.NumeroObjetDossier;
  l.LibelleMotif = p.NumeroObjetDossier != 0 && EstTableServie(".ODO") ? DonnerNomObjetDossier(p.NumeroObjetDossier) : "";
  l.RangMotif = RangPunition(".ODO", p.NumeroObjetDossier, 2);
  l.DossierPublie = EstTableServie(".DOS") && EstDossierDeElementPublie(punition, GED_Punition) ? 1 : 0;
  // A teacher requester hides the agent, so that at most one of the two numbers is set in the row.
  l.AgentDemandeur = p.NumeroProfesseurDemandeur != 0 ? 0 : p.NumeroAgentDemandeur;
  l.ProfesseurDemandeur = p.NumeroProfesseurDemandeur;
  RemplirPersonnePunition(l.AgentDemandeur, l.ProfesseurDemandeur, l.FonctionDemandeur, l.RangFonctionDemandeur,
                          l.RangPersonneDemandeur, l.TexteDemandeur);
  l.Circonstance = p.Circonstance.Lire();
  l.CirconstanceUneLigne = SurUneLignePunition(l.Circonstance);
  l.Tache = p.CommentaireDemande.Lire();
  l.PlaceExclusion = p.PlaceExclusion;
  bool ouvre = false;
  int32_t semaine = 0;
  l.PlaceOuvree = p.PlaceExclusion > 0 ? DecomposerPlaceAnnuelle(p.PlaceExclusion, semaine, ouvre) : 0;
  // At least 1, so that the remainder below never divides by zero.
  const int32_t parJour = std::max(1, DonnerPlacesParJour());
  // The place within its day: with 10 places a day, open place 23 gives 3. No exclusion place
  // gives 0.
  l.PlaceDansJour = l.PlaceOuvree > 0 ? l.PlaceOuvree % parJour : 0;
  l.LibelleMatiere.clear();
  l.CoursExclu = 0;
  if (l.Genre == GNP_ExclusionCours) {
    if (p.NumeroMatiere != 0) l.LibelleMatiere = DonnerLibelleMatiereDeReference(p.NumeroMatiere, false);
    uint32_t matiere = 0, professeur = 0;
    // Keeps the student table in place during the lesson search, since callers may be walking the
    // students' punishments.
    TGardePositionXi garde(TableEleve().Xi());
    l.CoursExclu = p.PlaceExclusion > 0 ? DonnerCoursExclusionCourante(matiere, professeur) : 0;
  }
  l.Duree = p.DureePunition;
  l.RetenueMultiple = p.RetenueMultiple != 0;
  RemplirSeanceLignePunition(seance, l);
  // Must follow the session fill, which resets the state to 0. The summary row of a multiple
  // detention has no session of its own and shows the state of the whole punishment.
  if (seance == 0 && l.RetenueMultiple) l.Etat = DonnerEtatPunition(punition);
  l.LettreType = p.NumeroLettreType;
  l.SMSType = p.NumeroSMSType;
  l.RangLettreType = RangPunition(".LTY", p.NumeroLettreType, 3);
  l.NomLettreType = p.NumeroLettreType != 0 && EstTableServie(".LTY") ? DonnerLibelleLettreType(p.NumeroLettreType) : "";
  l.RangSMSType = RangPunition(".STY", p.NumeroSMSType, 2);
  l.NomSMSType = p.NumeroSMSType != 0 && EstTableServie(".STY") ? DonnerLibelleSMSTypeDeReference(p.NumeroSMSType) : "";
  l.CourrierEnvoye = p.CourrierEnvoye;
  l.SMSEnvoye = p.SMSEnvoye;
}

// Adds the rows of the current punishment. The answer is false on every path, as it goes back to
// the walk as its callback's result and the walk has to go on to the next punishment.
bool AjouterLignesPunitionCourante(bool uneParPunition, const TFiltrePunitions* criteres, uint32_t classe) {
  if (criteres && !EstPunitionDansFiltre(*criteres)) return false;
  const TArticlePunition p = PunitionCourante();
  const uint32_t punition = TablePunition().NumeroCourant();
  // Holds what all rows of this punishment share, looked up once; each row starts as a copy of it.
  TLignePunitionAffichee base;
  base.Genre = DonnerGenrePunitionCourante();
  base.Punition = punition;
  base.Eleve = p.NumeroEleve;
  base.Classe = classe;
  base.NomClasse = classe != 0 ? CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire() : "";
  base.NomEleve = p.NumeroEleve != 0 ? DonnerNomEleveDeReference(p.NumeroEleve, 4) : "";
  base.LibelleNature = DonnerLibelleNaturePunition(p.NumeroNaturePunition);
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(punition);
  // The flag counts only for a detention; on another kind the punishment is treated as a simple
  // one.
  const bool multiple = base.Genre == GNP_Retenue && p.RetenueMultiple != 0;
  const auto ajouter = [&](uint32_t seance, std::vector<uint32_t> liste) {
    TLignePunitionAffichee l = base;
    l.Seance = seance;
    l.Seances = std::move(liste);
    RemplirLignePunition(seance, l);
    lignesPunitions.push_back(std::move(l));
  };
  if (uneParPunition) {
    // One row in all: a multiple detention is shown as a whole, with session 0, any other
    // punishment by its first session. The full list of sessions goes with the row in both cases.
    ajouter(multiple || seances.empty() ? 0 : seances.front(), seances);
    return false;
  }
  // One row per session, after a summary row for a multiple detention: three sessions make four
  // rows. Only the summary row then carries the session list.
  if (multiple) ajouter(0, seances);
  // A lone session of a simple punishment stands for the punishment too, so its row also carries
  // the list.
  for (uint32_t s : seances) ajouter(s, !multiple && seances.size() == 1 ? seances : std::vector<uint32_t>{});
  // Without this a punishment that has no session yet would not appear at all.
  if (seances.empty() && !multiple) ajouter(0, {});
  return false;
}

// False only when the punishment has no row. If it no longer exists or cannot be read, the answer
// is still true and its rows stay as they were. Rows are neither added nor removed, so a session
// created or deleted needs a rebuild.
bool RemplirLignesPunition(uint32_t punition) {
  const std::vector<size_t> rangs = LignesDePunition(punition);
  if (rangs.empty()) return false;
  if (!EstPunitionValide(punition)) return true;
  TGardePositionXi garde(TablePunition().Xi());
  if (!LireArticleXi(TablePunition().Xi(), punition)) return true;
  for (size_t i : rangs) {
    // Set before the refill, which reads it to decide on the excluded lesson.
    lignesPunitions[i].Genre = DonnerGenrePunitionCourante();
    lignesPunitions[i].LibelleNature = DonnerLibelleNaturePunitionDePunition();
    if (lignesPunitions[i].Seance == 0 && lignesPunitions[i].RetenueMultiple) lignesPunitions[i].Seances = DonnerProgrammationsDePunition(punition);
    RemplirLignePunition(lignesPunitions[i].Seance, lignesPunitions[i]);
  }
  return true;
}

// One unfiltered row per punishment, in the order of the given list. A student given twice, with
// two classes, has the rows twice, each with its class.
void ConstruireLignesEleves(const std::vector<TEleveEtClasse>& eleves) {
  CreerTablePunitionsAffichees();
  TGardePositionXi gardeEleve(TableEleve().Xi()), gardePunition(TablePunition().Xi());
  for (const TEleveEtClasse& e : eleves)
    ParcourirPunitionsEleve(e.Eleve, [&] { return AjouterLignesPunitionCourante(true, nullptr, e.Classe); });
}

// One row per session, for the punishments that pass the criteria. A class that cannot be read is
// skipped.
void ConstruireLignesClasses(const TFiltrePunitions& criteres, double debut, double fin) {
  CreerTablePunitionsAffichees();
  TGardePositionXi gardePunition(TablePunition().Xi());
  for (uint32_t classe : criteres.Classes) {
    if (!EstTableServie(".CLA") || !LireArticleXi(TableClasse().Xi(), classe)) continue;
    // The students are gathered before any punishment is read, so the two walks do not nest.
    // Duplicates are dropped within a class, as a student met twice over the period would double
    // the rows; a student of two chosen classes still appears under each.
    std::vector<uint32_t> eleves;
    ParcourirElevesDeClasse(classe, false, debut, fin, [&] {
      const uint32_t e = TableEleve().NumeroCourant();
      if (std::find(eleves.begin(), eleves.end(), e) == eleves.end()) eleves.push_back(e);
      return false;
    });
    for (uint32_t e : eleves)
      ParcourirPunitionsEleve(e, [&] { return AjouterLignesPunitionCourante(false, &criteres, classe); });
  }
}

// Comparing each kind with the previous one is enough, since the first difference ends the loop.
// An empty or single selection has no difference.
bool NaturesDifferentes(const std::vector<uint32_t>& selection) {
  int32_t genre = -1;
  for (uint32_t p : selection) {
    const uint8_t g = DonnerGenreNaturePunition(CopiePunition(p).NumeroNaturePunition);
    if (genre >= 0 && g != genre) return true;
    genre = g;
  }
  return false;
}

// Starts with every common bit set and clears those whose value differs from the first
// punishment's; a cleared bit means the selection has no single value to show. An empty selection
// keeps the whole starting mask.
uint32_t CalculerMasqueCommunPunitions(const std::vector<uint32_t>& selection) {
  uint32_t masque = MASQUE_PUNITIONS_COMMUNES;
  if (selection.empty()) return masque;
  const TArticlePunition premiere = CopiePunition(selection.front());
  // With mixed kinds, or a multiple detention among several punishments, none of the modifiable
  // bits is kept. A multiple detention selected alone goes on.
  if (NaturesDifferentes(selection) || (premiere.RetenueMultiple != 0 && selection.size() > 1))
    return masque & ~MPU_Modifiables;
  // Sessions are compared through the first one. A punishment without any gives a blank article,
  // so two such punishments count as equal.
  const auto seance = [](uint32_t punition) {
    const std::vector<uint32_t> s = DonnerProgrammationsDePunition(punition);
    return s.empty() ? TArticleProgrammationPunition{}
                     : CopieArticle<TArticleProgrammationPunition>(TableProgrammationPunition(), s.front());
  };
  const auto fonction = [](uint32_t agent, uint32_t professeur) {
    return professeur != 0 ? DonnerFonctionProfesseur() : agent != 0 ? DonnerFonctionDeAgent(agent) : 0;
  };
  // The agent number is dropped when there is a teacher, so that an agent recorded beside the same
  // teacher makes no difference.
  const auto demandeur = [](const TArticlePunition& p) {
    return p.NumeroProfesseurDemandeur != 0 ? std::pair(0u, p.NumeroProfesseurDemandeur) : std::pair(p.NumeroAgentDemandeur, 0u);
  };
  const TArticleProgrammationPunition s0 = seance(selection.front());
  const bool publiee0 = EstTableServie(".DOS") && EstDossierDeElementPublie(selection.front(), GED_Punition);
  bool avecDossier = AvecDossierObligatoirePunition(premiere.NumeroObjetDossier);
  for (size_t i = 1; i < selection.size(); ++i) {
    const TArticlePunition p = CopiePunition(selection[i]);
    // The test above looked only at the first punishment for this flag; the others are tested here
    // as they come.
    if (p.RetenueMultiple != 0) return masque & ~MPU_Modifiables;
    const TArticleProgrammationPunition s = seance(selection[i]);
    const auto effacer = [&masque](bool different, uint32_t bits) {
      if (different) masque &= ~bits;
    };
    effacer(p.DateDemande != premiere.DateDemande, MPU_DateDemande);
    effacer(p.NumeroObjetDossier != premiere.NumeroObjetDossier, MPU_Motif);
    const auto d = demandeur(p), d0 = demandeur(premiere);
    // A different function clears the person bit too, as a person is chosen within a function. Two
    // different teachers share the teachers' function: that bit stays and only MPU_Demandeur goes.
    if (fonction(d.first, d.second) != fonction(d0.first, d0.second))
      masque &= ~(MPU_FonctionDemandeur | MPU_Demandeur);
    else
      effacer(d != d0, MPU_Demandeur);
    effacer(p.DureePunition != premiere.DureePunition, MPU_Duree);
    effacer(p.CommentaireDemande.Lire() != premiere.CommentaireDemande.Lire(), MPU_Tache);
    effacer(p.Circonstance.Lire() != premiere.Circonstance.Lire(), MPU_Circonstance);
    effacer(p.PlaceExclusion != premiere.PlaceExclusion, MPU_PlaceExclusion);
    const bool publiee = EstTableServie(".DOS") && EstDossierDeElementPublie(selection[i], GED_Punition);
    effacer(publiee != publiee0, MPU_Publication);
    effacer(s.DateExecution != s0.DateExecution, MPU_DateExecution);
    effacer(s.NumeroLieuDossier != s0.NumeroLieuDossier, MPU_Lieu);
    // Same rule as for the requester, on the first sessions.
    if (fonction(s.NoAgentSurveillant, s.NoProfesseurSurveillant) != fonction(s0.NoAgentSurveillant, s0.NoProfesseurSurveillant))
      masque &= ~(MPU_FonctionSurveillant | MPU_Surveillant);
    else
      effacer(s.NoAgentSurveillant != s0.NoAgentSurveillant || s.NoProfesseurSurveillant != s0.NoProfesseurSurveillant,
              MPU_Surveillant);
    effacer(s.Place != s0.Place, MPU_Heure);
    effacer(s.Commentaire.Lire() != s0.Commentaire.Lire(), MPU_Commentaire);
    effacer(s.DateRealisation != s0.DateRealisation, MPU_DateRealisation);
    effacer(s._Etat != s0._Etat, MPU_Etat);
    avecDossier = avecDossier && AvecDossierObligatoirePunition(p.NumeroObjetDossier);
  }
  // The one bit that is added rather than cleared: the subject of every selected punishment must
  // ask for a dossier.
  if (avecDossier) masque |= MPU_AvecDossier;
  return masque;
}

// Tells the columns whose value belongs to a session from those of the punishment.
// TrierLignesPunitions relies on it to choose how a multiple detention is valued.
bool EstColonneSeance(const std::string& colonne) {
  static const char* const seances[] = {"ColDateExecution",   "ColHeureExecution", "ColLieu",      "ColSurveillant",
                                        "ColDateRealisation", "ColEffectuee",      "ColDateReport"};
  const std::string c = ColonneCoupeePunition(colonne);
  return std::any_of(std::begin(seances), std::end(seances), [&](const char* s) { return c == s; });
}

// Turns a cell into an unsigned number that sorts like the column: ranks for names, whole days for
// dates. An unknown column gives 0 on every row, which leaves the order unchanged.
uint32_t ValeurColonnePunition(const std::string& colonne, const TLignePunitionAffichee& l) {
  const std::string c = ColonneCoupeePunition(colonne);
  if (c == "ColNomClasse") return uint32_t(RangPunition(".CLA", l.Classe, 2));
  if (c == "ColNomEleve") return uint32_t(RangPunition(".ELE", l.Eleve, 2));
  if (c == "ColDateDemandePunition") return JoursPunition(l.DateDemande);
  if (c == "ColGenrePunition") return l.Genre;
  if (c == "ColMotifPunition") return uint32_t(l.RangMotif);
  // The function comes first, the person within it. With 80 teachers the step is 81: function rank
  // 3 and person rank 12 give 3 * 81 + 12 = 255. Person ranks must stay below the step to keep
  // functions apart.
  if (c == "ColDemandeurPunition")
    return uint32_t(l.RangFonctionDemandeur) * (DonnerNombreProfesseurs() + 1) + uint32_t(l.RangPersonneDemandeur);
  if (c == "ColDureePunition") return uint32_t(l.Duree);
  if (c == "ColDateExecution") return JoursPunition(l.DateExecution);
  if (c == "ColHeureExecution") return uint32_t(l.PlaceExecution);
  // Same idea with a fixed step: function rank 2 and person rank 15 give 2015, so person ranks
  // must stay under 1000.
  if (c == "ColSurveillant") return uint32_t(l.RangFonctionSurveillant) * 1000 + uint32_t(l.RangPersonneSurveillant);
  if (c == "ColLieu") return uint32_t(l.RangLieu);
  if (c == "ColLettreType") return uint32_t(l.RangLettreType);
  if (c == "ColSMSType") return uint32_t(l.RangSMSType);
  if (c == "ColLEttre") return l.CourrierEnvoye;
  if (c == "ColSMS") return l.SMSEnvoye;
  if (c == "ColEffectuee") return l.Etat;
  if (c == "ColDateRealisation") return JoursPunition(l.DateRealisation);
  if (c == "ColDateReport") return JoursPunition(l.DateReport);
  return 0;
}

// Value of a multiple detention in a session column: the smallest among its sessions, so dates
// 45010 and 45003 sort it at 45003. Without sessions it is 0 and sorts first.
uint32_t ValeurColonneSeances(const std::string& colonne, const TLignePunitionAffichee& l) {
  const std::string c = ColonneCoupeePunition(colonne);
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(l.Punition);
  if (seances.empty()) return 0;
  // The state is that of the punishment as a whole, not the smallest of the sessions' states.
  if (c == "ColEffectuee") return DonnerEtatPunition(l.Punition);
  uint32_t plusPetit = std::numeric_limits<uint32_t>::max();
  for (uint32_t s : seances) {
    // Only the session fields of this copy are filled, so the function is meant for the columns
    // EstColonneSeance accepts.
    TLignePunitionAffichee copie;
    RemplirSeanceLignePunition(s, copie);
    plusPetit = std::min(plusPetit, ValeurColonnePunition(c, copie));
  }
  return plusPetit;
}

// Sorts ascending on the first column, then on the second. Row indexes obtained earlier no longer
// point to the same rows.
void TrierLignesPunitions(const std::string& colonne1, const std::string& colonne2) {
  const auto valeur = [](const std::string& colonne, const TLignePunitionAffichee& l) {
    // The session rows of a multiple detention carry the flag too, so they get the same value as
    // their summary row and are not scattered by their own dates.
    return l.RetenueMultiple && EstColonneSeance(colonne) ? ValeurColonneSeances(colonne, l)
                                                           : ValeurColonnePunition(colonne, l);
  };
  // Computed once per row before sorting: the values need table reads, which the comparison would
  // otherwise repeat many times.
  for (TLignePunitionAffichee& l : lignesPunitions) {
    l.Tri1 = valeur(colonne1, l);
    l.Tri2 = valeur(colonne2, l);
  }
  // Stability matters: the rows of one multiple detention tie on both values and keep the order
  // they were built in, summary first, then the sessions.
  std::stable_sort(lignesPunitions.begin(), lignesPunitions.end(), [](const TLignePunitionAffichee& a, const TLignePunitionAffichee& b) {
    return a.Tri1 != b.Tri1 ? a.Tri1 < b.Tri1 : a.Tri2 < b.Tri2;
  });
}

}  // namespace korvale
