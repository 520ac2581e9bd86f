/*
 * Specialises the generic network base for one application domain: it declares and owns the
 * domain's tables, judges whether a file's version can be read, and turns read or lock failures
 * into messages and exceptions. The domain's own work is reached through one process-wide set of
 * services, which other units install. ConnecterUtilisateurCourant starts a read; AvantLecture
 * prepares the state, and ApresLecture signals the read, runs the conversion steps, then the
 * base-wide passes, while ApresEchecOuverture undoes the loading when the opening fails. The file
 * dialog and the list of live bases are process-wide too, so two bases share them.
 */
#include "netbase/domain/KorCustomNetBase.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "foundation/system/AffichageResultat.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/OptionsWrapperLibrairies.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetFichier.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// Answers -1 for a refused format, 1 for an accepted one and 0 when this check has no opinion.
// `message` is written only on a refusal, so a caller must test the sign first. A multi-file base
// of version 7 gives -1, one of version 9 gives 1.
int32_t VerifierVersionFormatKor(TGenreFormatBaseKor genre, const TypeVersion& version, std::string& message) {
  switch (genre) {
    case TGenreFormatBaseKor::MultiFichier:
      if (EstVersionAnterieureANumeros(version, 8, 0, 0, 0, 4)) {
        message = TraduireFormat("KorCustomNetBaseMessageBaseInferieureA8",
                                 "La base de version %s est ant\xE9rieure \xE0 la version 8 : elle ne peut pas "
                                 "\xEAtre lue.",
                                 {TArgFormat(FormaterVersion(version, false, 4, ""))});
        return -1;
      }
      return 1;
    // The version is not looked at here: the format alone is enough to refuse the base.
    case TGenreFormatBaseKor::MonoFichierAncien:
      message = TraduireFormat("KorCustomNetBaseMessageBaseMonoFichierInferieureA10",
                               "Les bases en un seul fichier ant\xE9rieures \xE0 la version 10 ne peuvent pas "
                               "\xEAtre lues.",
                               {});
      return -1;
    case TGenreFormatBaseKor::Autre:
      break;
  }
  return 0;
}

// Counts regular files whose owner write bit is clear: mode 0444 counts, 0644 does not. It looks
// at the mode only, not at the rights of the running user, and a file that stat cannot reach is
// left out.
int32_t CompterFichiersLectureSeule(const std::vector<std::string>& fichiers) {
  int32_t n = 0;
  for (const std::string& f : fichiers) {
    struct stat st;
    if (::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) ++n;
  }
  return n;
}

// Words the reason why files could not be taken. `echecs` holds the failed names and
// `nombreFichiers` the size of the whole base. With 3 failures out of 10 and none read-only, the
// text says 3/10 files are in use; if 2 of those 3 are read-only, it says 2/10 are read-only and
// the third is not mentioned.
std::string MessageAccesFichiers(const std::vector<std::string>& echecs, int32_t nombreFichiers,
                                 const std::string& nomBase) {
  if (echecs.empty()) return {};
  const std::string& premier = echecs.front();
  // Only the first failed name is tested for existence. The literal below is cut after \xE9
  // because a hex escape swallows following hex digits: the "d" of "dez" would otherwise become
  // part of the character code.
  if (!TFile::Existe(premier))
    return FormaterTexte("Vous ne poss\xE9" "dez pas les droits permettant d'\xE9" "crire le fichier %s",
                         {TArgFormat(premier)});
  const int32_t r = CompterFichiersLectureSeule(echecs);
  const int32_t c = static_cast<int32_t>(echecs.size());
  if (r == 0) {
    if (c == nombreFichiers) return FormaterTexte("la base %s est en cours d'utilisation.", {TArgFormat(nomBase)});
    return FormaterTexte("%d/%d fichiers de la base %s sont en cours d'utilisation.",
                         {TArgFormat(c), TArgFormat(nombreFichiers), TArgFormat(nomBase)});
  }
  if (r == nombreFichiers) return FormaterTexte("la base %s est en lecture seule.", {TArgFormat(nomBase)});
  return FormaterTexte("%d/%d fichiers de la base %s sont en lecture seule.",
                       {TArgFormat(r), TArgFormat(nombreFichiers), TArgFormat(nomBase)});
}

// ---------------------------------------------------------------- domain services

void InitialiserBaseDomaine() {
  InitialiserBaseReseau();
  InitialiserTablesKor();
  EnregistrerFormattersFichierKor();
}

namespace {
// A function-local static is built at its first use, so a unit that installs its services during
// static initialisation finds it ready whatever the order of the units.
TServicesDomaineBase& Services() {
  static TServicesDomaineBase services;
  return services;
}
}  // namespace

TServicesDomaineBase& DonnerServicesDomaineBase() { return Services(); }

// Lists the mandatory services still to be installed; an empty list means these six are there. The
// optional ones, such as TexteVersionProduit or ConvertirAvant10, are not reported because the
// code below does without them.
std::vector<std::string> ServicesDomaineBaseManquants() {
  const TServicesDomaineBase& s = Services();
  std::vector<std::string> manquants;
  if (s.InitialiserDonnees.EstVide()) manquants.push_back("InitialiserDonnees");
  if (s.LibererDonnees.EstVide()) manquants.push_back("LibererDonnees");
  if (!s.LireParametres) manquants.push_back("LireParametres");
  if (!s.EcrireParametres) manquants.push_back("EcrireParametres");
  if (!s.VerifierParametres) manquants.push_back("VerifierParametres");
  if (!s.DonnerParametres) manquants.push_back("DonnerParametres");
  return manquants;
}

namespace {
// Borrowed pointer: nothing here frees it, so the installed object must outlive its use or be
// replaced by null, which makes the name choices answer false.
IChoixNomFichier* g_choixNomFichier = nullptr;

// Without the service, level 0 means four numbers and another level is passed on as it is; the
// service itself receives the level untouched.
std::string TexteVersionProduit(const TypeVersion& version, int32_t niveau) {
  if (Services().TexteVersionProduit) return Services().TexteVersionProduit(version, niveau);
  return FormaterVersion(version, false, niveau == 0 ? 4 : niveau, "");
}

// Text made only of blanks must leave early, since substr raises on npos. For "  Base 1 " the
// first kept character is at 2 and the last at 7, so 6 characters are taken.
std::string Rogner(const std::string& t) {
  const size_t debut = t.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(" \t\r\n") - debut + 1);
}

// An empty folder gives the bare name; adding the slash would turn it into a path at the root.
std::string Joindre(const std::string& dossier, const std::string& nom) {
  if (dossier.empty() || dossier.back() == '/') return dossier + nom;
  return dossier + "/" + nom;
}
}  // namespace

void DefinirChoixNomFichier(IChoixNomFichier* choix) { g_choixNomFichier = choix; }
IChoixNomFichier* DonnerChoixNomFichier() { return g_choixNomFichier; }

// Asks for a name and settles the replacement question. `nom` is written only on success, whereas
// `dossier` is handed to the dialog and may change even when the answer is false. False with
// `existe` true means the user declined to replace the file.
bool ChoisirNomFichierBase(const std::string& titre, const std::string& propose, const std::string& initial,
                           std::string& nom, std::string& dossier, bool& existe) {
  existe = false;
  std::string nomChoisi;
  if (g_choixNomFichier == nullptr || !g_choixNomFichier->ChoisirFichier(titre, propose, initial, dossier, nomChoisi))
    return false;
  std::string choisi = Joindre(dossier, nomChoisi);
  const size_t barre = choisi.find_last_of('/');
  const size_t point = choisi.find_last_of('.');
  // A dot counts as an extension only after the last slash: "/data/v1.2/Base" becomes
  // "/data/v1.2/Base.KOR", while "/data/Base.old" is kept. This must precede the existence test,
  // which has to look at the final name.
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) choisi += ".KOR";
  existe = TFile::Existe(choisi);
  if (existe &&
      AfficherMessage(true,
                      TraduireFormat("KorFichierfichierExisteDeja", "Le fichier %s existe d\xE9j\xE0. Le remplacer ?",
                                     {TArgFormat(choisi)}),
                      "", kmConseil, BoutonsOuiNon) != ReponseOui)
    return false;
  nom = choisi;
  return true;
}

// Shown only when the trace option is on; callers may pass a null result.
void AfficherCompteRendu(IResultat* resultat) {
  if (!OptionNetbaseAffichageTrace || resultat == nullptr) return;
  AfficherMessage(true, DonnerTexteResultat(resultat), "Erreur Base de donn\xE9" "es", kmInformationOuConfirmation, bmOk);
}

// ---------------------------------------------------------------- control file

TKorNetControleBaseAvecParametres::TKorNetControleBaseAvecParametres(TNetBase* base, TClasseFormatter classe)
    : TNetControleBase(base, classe, ".KOR") {
  // Starts out of service, so EnregistrerParametres writes nothing until the file is put in
  // service or the save is forced.
  DefinirEnService(false);
}

// Matches the control-class signature; the base's constructor uses it when no other class is
// given.
TNetFichier* TKorNetControleBaseAvecParametres::Creer(TNetBase* base, TClasseFormatter classe) {
  return new TKorNetControleBaseAvecParametres(base, classe);
}

// The parameters may be read inside a whole-base read or alone. OP_Lecture is opened only when it
// is not already running, because closing it here would otherwise end the outer read too.
int32_t TKorNetControleBaseAvecParametres::LireParametres(IFormatter& formatter) {
  TNetBase* base = DonnerBase();
  if (base == nullptr || !Services().LireParametres) return 0;
  const bool commencer = !base->EstOperationEnCours(OP_Lecture);
  if (commencer) base->CommencerOperation(OP_Lecture);
  // Closes the operation from a destructor so that it also ends when the service raises.
  struct TFin {
    TNetBase* b;
    bool f;
    ~TFin() {
      if (f) b->TerminerOperation(OP_Lecture);
    }
  } fin{base, commencer};
  Services().LireParametres(*base, formatter);
  return 0;
}

// With no base or no service nothing is written, and the answer is still 0.
int32_t TKorNetControleBaseAvecParametres::EcrireParametres(IFormatter& formatter) {
  if (DonnerBase() != nullptr && Services().EcrireParametres) Services().EcrireParametres(*DonnerBase(), formatter);
  return 0;
}

// Out of service and not forced, nothing is saved and the answer is null. An Exception raised by
// the inherited save is logged and returned as a TErreur, so callers must look at the result
// rather than expect a raise.
TResultat* TKorNetControleBaseAvecParametres::EnregistrerParametres(bool forcer) {
  if (!EstEnService() && !forcer) return nullptr;
  try {
    return TNetControleBase::EnregistrerParametres(forcer);
  } catch (const Exception& x) {
    if (DonnerBase()) DonnerBase()->Journaliser("Erreur \xE9" "criture param\xE8tres de base", x.Message());
    return new TErreur(x.Message());
  }
}

// ---------------------------------------------------------------- the domain base

namespace {
// Every domain base alive, whatever its index (two bases of one index both hold tables).
std::vector<TKorCustomNetBase*>& BasesKorVivantes() {
  static std::vector<TKorCustomNetBase*> bases;
  return bases;
}
}  // namespace

// A null `controle` selects the control file with parameters. The new base takes the slot of its
// index, even if another live base held it, and joins the list that TableTenue walks.
TKorCustomNetBase::TKorCustomNetBase(int32_t index, TClasseSession session, TClasseControle controle)
    : TNetBase(index, &FabriqueFormatter<TBinaryFormatter>, controle ? controle : &TKorNetControleBaseAvecParametres::Creer,
               session, 1) {
  InscrireNetBaseKor(index, this);
  BasesKorVivantes().push_back(this);
}

TKorCustomNetBase::~TKorCustomNetBase() {
  // The slot is cleared only if it still holds this base; a later base of the same index may have
  // taken it and must stay registered.
  if (DonnerNetBaseKor(DonnerIndex()) == this) InscrireNetBaseKor(DonnerIndex(), nullptr);
  LibererTables();
  auto& bases = BasesKorVivantes();
  // The base must leave the list before it is gone, otherwise TableTenue would walk through a
  // destroyed object.
  bases.erase(std::remove(bases.begin(), bases.end(), this), bases.end());
}

// Ownership passes to the base. A table must be adopted once only, since LibererTables frees each
// entry of the list.
void TKorCustomNetBase::AdopterTable(TNetXiKor* table) { tablesKor_.push_back(table); }

// Searches the live bases rather than the index slots, so a table of a base that lost its slot is
// still found.
bool TKorCustomNetBase::TableTenue(const PXi* handle) {
  for (const TKorCustomNetBase* base : BasesKorVivantes())
    for (const TNetXiKor* t : base->tablesKor_)
      if (t->DonnerReferenceXi() == handle) return true;
  return false;
}

// The underlying table is destroyed while its wrapper still exists, then the wrapper is freed.
// Clearing the list lets a new declaration or the destructor call this again.
void TKorCustomNetBase::LibererTables() {
  for (TNetXiKor* t : tablesKor_) {
    t->DetruireTableXi();
    korvale::Free(t);
  }
  tablesKor_.clear();
}

void TKorCustomNetBase::DeclarerDonnees() {
  TNetBase::DeclarerDonnees();
  LibererTables();  // the tables of an earlier declaration (another version) go
  // The declarations run with this base's index as the current one, as it may differ from the
  // application's current base.
  TIndiceBaseTemporaire indice(DonnerIndex());
  DeclarerTablesDomaine(*this);
}

// The inherited check has priority: its answer is returned only when it set an error. Otherwise
// the formatter class is mapped to a format kind, and that verdict replaces the inherited number;
// an unknown class gives 0 and no error.
int32_t TKorCustomNetBase::VerifierVersionLecture(const TClasseNetFormatter* classe, TErreur*& erreur,
                                                  const TypeVersion& version) {
  const int32_t herite = TNetBase::VerifierVersionLecture(classe, erreur, version);
  if (erreur != nullptr) return herite;
  TGenreFormatBaseKor genre = TGenreFormatBaseKor::Autre;
  if (classe == ClasseNetFormatter<TKorFormatterFichierKor>() ||
      classe == ClasseNetFormatter<TKorFormatterFichierKorAgrege>() ||
      classe == ClasseNetFormatter<TKorFormatterFichierKorAncien>() ||
      classe == ClasseNetFormatter<TKorFormatterTavisendAncien>())
    genre = TGenreFormatBaseKor::MultiFichier;
  else if (classe == ClasseNetFormatter<TKorFormatterKorValeAncienMonoFichier>())
    genre = TGenreFormatBaseKor::MonoFichierAncien;
  std::string message;
  const int32_t resultat = VerifierVersionFormatKor(genre, version, message);
  if (resultat < 0) erreur = new TErreur(message);
  return resultat;
}

// Reads the base and sets connection state 1 only when the read reports nothing. Both kinds of
// failure leave the accumulated report in compteRendu_ and raise EExceptionAbandonLecture, so a
// normal return means the base was read without error.
void TKorCustomNetBase::ConnecterUtilisateurCourant(IFenetreAttente* attente) {
  compteRendu_ = {};
  const std::string titre = "Erreur ConnecterUtilisateurCourant";
  TResultat* lu = nullptr;
  try {
    lu = LireBase(nullptr, attente);
  } catch (const EExceptionAbandonLecture& x) {
    TResultat* r = nullptr;
    // An abandon may carry no result; the report then stays empty.
    if (x.Resultat()) CumulerErreurResultat(x.Resultat().get(), r, titre);
    compteRendu_ = IPtr<IResultat>(r);
    AfficherCompteRendu(x.Resultat().get());
    // The original code is kept because the kind matters further on: SignalerEchecLecture stays
    // silent for 6. The report and the exception wrap the same raw object, which relies on the
    // count being held in that object.
    throw EExceptionAbandonLecture(IPtr<IResultat>(r), x.Code());
  }
  if (lu == nullptr) {
    DefinirEtatConnexion(1);
    return;
  }
  AfficherCompteRendu(lu);
  // A read that met errors is a failed read: a base read in part (a table refused, a record
  // unreadable) must neither be served nor saved over its files.
  TResultat* r = nullptr;
  CumulerErreur(lu, r, titre);
  compteRendu_ = IPtr<IResultat>(r);
  throw EExceptionAbandonLecture(IPtr<IResultat>(r), 7);
}

// The to-save mark is cleared before the read. AvantChargementBase then opens the loading on this
// base's index; ApresEchecOuverture abandons it if the opening fails.
bool TKorCustomNetBase::AvantLecture(bool) {
  DefinirBaseAEnregistrer(false);
  Services().PositionnerUtilisateurConnecte.Executer();
  TIndiceBaseTemporaire courante(DonnerIndex());
  AvantChargementBase();
  return true;
}

// The event goes out after each read, the other steps only while OP_Conversion runs. A base of
// version 9 gets ApresConversion, ConvertirAvant10, then ConvertirClassesEtCompetences; one of
// version 10 skips the middle step.
void TKorCustomNetBase::SignalerApresLecture() {
  PublierEvenement(EvtNetBase::ApresLecture, this);
  if (!EstOperationEnCours(OP_Conversion)) return;
  const TServicesDomaineBase& s = Services();
  s.ApresConversion.Executer(DonnerIndex());
  if (EstVersionAnterieureANumeros(DonnerVersionCourante(), 10, 0, 0, 0, 3) && !s.ConvertirAvant10.EstVide())
    s.ConvertirAvant10.Executer(DonnerIndex(), TexteVersionProduit(DonnerVersionCourante(), 1));
  s.ConvertirClassesEtCompetences.Executer(DonnerIndex());
}

// Converts nothing: it only builds the text that announces the conversion.
std::string TKorCustomNetBase::ConvertirBase(const TypeVersion& ancienne, const TypeVersion& nouvelle) {
  return FormaterTexte("Conversion de la base de %s en %s",
                       {TArgFormat(TexteVersionProduit(ancienne, 0)), TArgFormat(TexteVersionProduit(nouvelle, 0))});
}

// Proposes the base list's name, or "Sans_Nom" when that is blank, and starts in the given folder,
// else the list's, else the program's. The folder and the existence flag are dropped here because
// ChoisirNomFichierBase has already asked about replacing.
bool TKorCustomNetBase::ChoisirNomFichier(const std::string& dossier, std::string& nom) {
  if (g_choixNomFichier == nullptr) return false;
  std::string propose = Rogner(g_choixNomFichier->DonnerNomBaseListe(DonnerIndex()));
  if (propose.empty()) propose = "Sans_Nom";
  propose += ".KOR";
  std::string initial = dossier;
  if (initial.empty()) initial = g_choixNomFichier->DonnerDossierBaseListe(DonnerIndex());
  if (initial.empty()) initial = DonnerRepertoireProgramme();
  std::string dossierChoisi;
  bool existe = false;
  return ChoisirNomFichierBase(TraduireFormat("KorFichierEnregistrerSous", "Enregistrer sous", {}), propose, initial, nom,
                               dossierChoisi, existe);
}

void TKorCustomNetBase::ApresOuverture() {
  TIndiceBaseTemporaire courante(DonnerIndex());
  Services().ApresOuverture.Executer(DonnerIndex());
}

// SignalerApresLecture comes first because its conversion steps depend on OP_Conversion, which is
// closed only at the end. The passes run even when the inherited step answers false; that answer
// is simply returned to the caller.
bool TKorCustomNetBase::ApresLecture(const TypeVersion& version, bool drapeau) {
  SignalerApresLecture();
  const bool lu = TNetBase::ApresLecture(version, drapeau);
  {
    // The base-wide passes, once per read, on this base: the domain's after-read steps (each
    // table ran its own as it was read), then the after-load and control steps.
    TIndiceBaseTemporaire courante(DonnerIndex());
    ApresLectureFichiersBase(version);
    ControlerBaseSousPatience(version, this, nullptr);
  }
  TerminerOperation(OP_Conversion);
  return lu;
}

// Closes OP_Conversion as well, since a failed opening may not reach the end of ApresLecture; a
// conversion left open would make the next read run the conversion steps.
void TKorCustomNetBase::ApresEchecOuverture() {
  AbandonnerChargementBase();
  TNetBase::ApresEchecOuverture();
  TerminerOperation(OP_Conversion);
}

// Kind 6 is the user's own refusal of an incomplete base, so no message follows it. Kind 3 names a
// newer program version; the others, including the 7 raised above, get the general text.
void TKorCustomNetBase::SignalerEchecLecture(int32_t genre, const TypeVersion&) {
  if (genre == 6) return;
  const std::string message =
      genre == 3 ? TraduireFormat("netconneCett", "Cette base a \xE9t\xE9 cr\xE9\xE9" "e par une version plus r\xE9" "cente du programme.", {})
                 : TraduireFormat("netconneVo", "La base n'a pas pu \xEAtre ouverte.", {});
  AfficherMessage(true, message, "", kmInformationOuConfirmation, bmOk);
}

// The new base's contents come last, once the inherited data and the domain data have been
// initialised.
void TKorCustomNetBase::InitialiserDonnees() {
  TNetBase::InitialiserDonnees();
  Services().InitialiserDonnees.Executer(DonnerIndex());
  Services().ContenusNouvelleBase.Executer(DonnerIndex());
}

void TKorCustomNetBase::LibererDonnees() {
  TNetBase::LibererDonnees();
  Services().LibererDonnees.Executer(DonnerIndex());
}

// Does not return: it ends by raising EExceptionVerrouillageFichier, and `afficher` only decides
// whether the user sees the text first. Null entries are skipped; if no name is left, the message
// is empty and the exception carries no result.
void TKorCustomNetBase::ControlerAccesFichiers(const std::vector<TNetFichier*>& echecs, bool afficher) {
  std::vector<std::string> noms;
  for (TNetFichier* f : echecs)
    if (f) noms.push_back(f->DonnerNomFichier());
  // The text names the base by its first file when it has one, else by the base's own file name.
  const std::string base = DonnerNombreFichiers() > 0 ? DonnerFichier(0)->DonnerNomFichier() : DonnerNomFichier();
  const std::string message = MessageAccesFichiers(noms, DonnerNombreFichiers(), base);
  if (afficher && !message.empty()) AfficherMessage(true, message, "", kmInformationOuConfirmation, bmOk);
  throw EExceptionVerrouillageFichier(message.empty() ? IPtr<IResultat>() : IPtr<IResultat>(new TErreur(message)));
}

KORVALE_ATTEINDRE_CROCHETS(KorCustomNetBase_Services, Services())

}  // namespace korvale
