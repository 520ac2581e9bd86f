/*
 * Leads the user through compressing or extracting a base, one dialog after another, and gives up
 * with False at the first step cancelled or refused. `CompacterOuDecompacter` picks the path. Each
 * path gathers file names and answers first, then hands them to a `TSourceZip` callback that
 * `ExecuterZip` runs under the wait window. Callbacks are tested before they are called, and no
 * state is kept from one command to the next.
 */
#include "screens/server/EcnZip.h"

#include <filesystem>
#include <memory>

#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "ui/controls/LumPanel.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"

namespace korvale {

namespace {

namespace fs = std::filesystem;

// Only `reponseOui` counts as agreement; whatever else the message box answers is taken as a
// refusal.
bool QuestionZip(const std::string& texte) {
  return AfficherMessage(true, TexteEcranVersBase(texte), "", kmConfirmation, 1 | 2) == reponseOui;
}

// Asked before a file present on disk is replaced.
bool QuestionEcraserZip(const std::string& chemin) {
  // With the default texts and "/d/a.zip" this asks "Le fichier /d/a.zip est présent sur le
  // disque. Désirez-vous l'écraser ?". The last literal is cut after \xA9 because the "c" that
  // follows is a hex digit and would be read as part of the escape.
  return QuestionZip(DialogsTexte("EcnZipLeFichier", "Le fichier") + " " + chemin + " " +
                     DialogsTexte("EcnZipEstPresent", "est pr\xC3\xA9sent") + " " +
                     DialogsTexte("EcnZipSurDisqueDesirezEcraser",
                                  "sur le disque. D\xC3\xA9sirez-vous l'\xC3\xA9" "craser ?"));
}

void MessageZip(const std::string& texte) {
  AfficherMessage(true, TexteEcranVersBase(texte), "", kmInformation, bmOk);
}

// Builds the label and the pattern from one extension, so that they agree: "Fichiers archives"
// with "ZIP" gives "Fichiers archives (*.ZIP)|*.ZIP".
std::string FiltreZip(const char* cle, const char* defaut, const char* extension) {
  return DialogsTexte(cle, defaut) + " (*." + extension + ")|*." + extension;
}

std::string FiltreBasesZip() { return FiltreZip("EcnZipFichiersKorvale", "Fichiers Korvale", "KOR"); }
std::string FiltreArchivesZip() { return FiltreZip("EcnZipFichiersArchives", "Fichiers archives", "ZIP"); }

// "/d/Lycee.kor" gives "/d". An empty path, as when no base is loaded, gives an empty folder.
std::string DossierDuFichierZip(const std::string& chemin) {
  return chemin.empty() ? std::string() : fs::path(chemin).parent_path().string();
}

// The base named on the zip dialog's file panel (the browse button may have changed it).
std::string BaseDuDialogue(const TParametreZipSaveDialog& d, const std::string& defaut) {
  // The caption carries a leading space put there by `CompacterZipDialogue`: in " /d/Lycee.kor"
  // the text runs from index 1 to 12, so 12 characters are kept. A caption that is empty or all
  // spaces gives `defaut`.
  std::string texte = d.PanelFichier->Caption();
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return defaut;
  texte = texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  return texte;
}

// Runs the work under the wait window; a failure is shown.
bool ExecuterZip(const std::string& attente, const std::function<TResultatZip()>& travail) {
  // `r` starts as not done with no message, and the work fills it by reference. A failure that
  // carries no message is therefore silent for the user but still answers False.
  TResultatZip r;
  ExecuterAvecPatience(attente, [&] { r = travail(); });
  if (!r.Fait && !r.Message.empty()) MessageZip(r.Message);
  return r.Fait;
}

bool CompacterZipDialogue(const TSourceZip& source) {
  const std::string courante = source.FichierBaseCourante ? source.FichierBaseCourante() : std::string();
  TOpenDialog ouvrir(nullptr);
  ouvrir.Title = DialogsTexte("EcnZipChoixBaseArchiver", "Choisissez la base \xC3\xA0 archiver");
  ouvrir.Filter = FiltreBasesZip();
  ouvrir.InitialDir = DossierDuFichierZip(courante);
  if (!ouvrir.Execute()) return false;
  std::string base = ouvrir.FileName;

  // The open base holding unsaved changes is saved only when the user says so.
  bool enregistrer = false;
  // Limits the question to one per command, although the check runs twice. The lambda reads `base`
  // by reference, so the second run tests the path as changed by the zip dialog.
  bool demande = false;
  const auto demanderEnregistrement = [&] {
    if (demande || !source.EstBaseOuverte || !source.EstBaseOuverte(base)) return;
    demande = true;
    if (source.BaseModifiee && source.BaseModifiee())
      enregistrer = QuestionZip(DialogsTexte("EcnZipDesirezEnregistrerBase",
                                             "La base a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9" "e. D\xC3\xA9sirez-vous "
                                             "l'enregistrer avant de la compacter ?"));
  };
  // First check, for the base picked in the open dialog; it does nothing when that is not the open
  // base.
  demanderEnregistrement();

  TParametreZipSaveDialog zip(nullptr);
  zip.InitialDir = DossierDuFichierZip(base);
  zip.Filter = FiltreArchivesZip();
  zip.Title = DialogsTexte("EcnZipAbCompacterLaBase", "Compacter la base");
  zip.FileName = NomZipPropose(base);
  zip.Options |= ofEnableSizing;
  // Parameter 5 is the journal, captioned here. The numbers 1 to 5 must stay in step with the
  // reading into `options` further down.
  zip.SetNombreDeParametre(5);
  zip.Parametre(5)->SetCaption(DialogsTexte("VclDlgsAvecLeJournal", "Avec le journal d'\xC3\xA9v\xC3\xA8nements"));
  zip.PanelFichier->SetCaption(" " + base);
  if (!zip.Execute()) return false;
  base = BaseDuDialogue(zip, base);
  // The browse button may have switched to the open base, which the first check could not know.
  demanderEnregistrement();
  const std::string cheminZip = zip.FileName;

  // With an error code `exists` does not throw; a path that cannot be examined counts as absent
  // and no question is asked.
  std::error_code ec;
  if (fs::exists(cheminZip, ec) &&
      !QuestionEcraserZip(cheminZip))
    return false;

  // The options count only while the dialog shows its parameters.
  TOptionsZipBase options;
  if (zip.GroupBoxParametre->Visible()) {
    options.AvecPhotos = zip.Parametre(1)->Checked();
    options.AvecLettresType = zip.Parametre(2)->Checked();
    options.AvecCourriersArchives = zip.Parametre(3)->Checked();
    options.AvecDocumentsJoints = zip.Parametre(4)->Checked();
    options.AvecJournal = zip.Parametre(5)->Checked();
  }
  // The path is asked for only when the journal is wanted.
  if (options.AvecJournal && source.CheminJournal) options.CheminJournal = source.CheminJournal();
  // Calling an empty `std::function` would throw, so a host without this command gets a plain
  // False.
  if (!source.Compacter) return false;
  return ExecuterZip(DialogsTexte("EcnZipCompactageBaseCours", "Compactage de la base en cours..."),
                     [&] { return source.Compacter(base, cheminZip, options, enregistrer); });
}

bool DecompacterZipDialogue(const TSourceZip& source) {
  const std::string courante = source.FichierBaseCourante ? source.FichierBaseCourante() : std::string();
  TOpenDialog ouvrir(nullptr);
  ouvrir.Title = DialogsTexte("EcnZipChoixUneArchiveRecuperer", "Choisissez une archive \xC3\xA0 r\xC3\xA9" "cup\xC3\xA9rer");
  ouvrir.Filter = FiltreArchivesZip();
  ouvrir.InitialDir = DossierDuFichierZip(courante);
  if (!ouvrir.Execute()) return false;
  const std::string archive = ouvrir.FileName;
  std::string cible;
  // The target dialog opens in the archive's own folder, not in that of the current base.
  if (!ChoisirCibleDecompactage(archive, DossierDuFichierZip(archive), cible)) return false;
  if (!source.Decompacter) return false;
  if (!ExecuterZip(DialogsTexte("EcnZipDecompactageBaseCours", "D\xC3\xA9" "compactage de la base en cours..."),
                   [&] { return source.Decompacter(archive, cible); }))
    return false;
  if (source.Charger &&
      QuestionZip(DialogsTexte("EcnRadirirPrincipalVoulezVousChargerBase", "Voulez-vous charger la base") + " " +
                  cible + " ?")) {
    // Loading is an extra step: its failure is shown, but the command still answers True because
    // the extraction itself succeeded.
    const TResultatZip r = source.Charger(cible);
    if (!r.Fait && !r.Message.empty()) MessageZip(r.Message);
  }
  return true;
}

}  // namespace

std::string NomCibleDecompactage(const std::string& archive) {
  // Drops the last four characters without checking that they are ".zip"; a name of four
  // characters or fewer is kept whole. The dot before "kor" comes from the translatable text, so a
  // translation must keep it: "/d/Lycee.zip" gives "/d/Lycee_Archive.kor".
  const std::string tronc = archive.size() > 4 ? archive.substr(0, archive.size() - 4) : archive;
  return tronc + DialogsTexte("EcnZipArchive", "_Archive.") + "kor";
}

bool ChoisirCibleDecompactage(const std::string& archive, const std::string& dossierInitial, std::string& cible) {
  TSaveDialog enregistrer(nullptr);
  enregistrer.InitialDir = dossierInitial;
  enregistrer.Filter = FiltreBasesZip();
  enregistrer.Title = DialogsTexte("EcnZipChoixRepDecompacterArchive",
                                   "Choisissez o\xC3\xB9 d\xC3\xA9" "compacter l'archive");
  enregistrer.FileName = NomCibleDecompactage(archive);
  if (!enregistrer.Execute()) return false;
  // An existing base at the target is replaced only when the user agrees.
  if (!ListerFichiersBase(enregistrer.FileName).empty() &&
      !QuestionEcraserZip(enregistrer.FileName))
    return false;
  // Written only once everything is agreed, so a cancelled dialog leaves the caller's string as it
  // was.
  cible = enregistrer.FileName;
  return true;
}

// Any mode other than 1 extracts, not just 0.
bool CompacterOuDecompacter(int32_t mode, const TSourceZip& source) {
  return mode == 1 ? CompacterZipDialogue(source) : DecompacterZipDialogue(source);
}

}  // namespace korvale
