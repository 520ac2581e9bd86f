/*
 * Runs the dBase exports of one kind and reports the outcome, all driven by a fixed table. The
 * constructor binds the object to its table row, which the caption methods translate at each call.
 * Generer walks the row's steps in order, gathers the names of the files not written, shows
 * MessageFin's text and returns those names.
 */
#include "exchange/national/ExportAbsence.h"

#include <stdexcept>

#include "exchange/national/Kor2DBase.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

// A row's position is its kind number, so moving or inserting a row changes what callers get.
const TGenreExportAbsence genres[] = {
    {"EcnExportAbsenceTitreFiche", "EcnExportAbsenceExporter", false, "",
     {{"EcnMenusExportAbsRetEnCours", ExporterAbsencesEtRetards}}, "EcnExportAbsenceFichierExp"},
    {"EcnExportAbsenceTitreFiche2", "EcnExportAbsenceExporter", true, "EcnExportAbsenceFichierAppreciations",
     {{"EcnMenusExportAppreciationsElevesEnCours", ExporterAppreciationsEleves},
      {"EcnMenusExportNotesElevesEnCours", ExporterNotesEleves}},
     "EcnMenusFinExportAppreciations"},
    {"EcnExportAbsenceTitreFiche", "EcnExportAbsenceExporter", false, "",
     {{"EcnMenusExportAbsRetEnCours", ExporterAbsencesCOBA}}, "EcnExportAbsenceFichierExp"},
    {"EcnExportCahiersDeTextesTitreFiche2", "EcnExportAbsenceExporter", true, "EcnExportAbsenceFichierAppreciations",
     {{"EcnMenusExportCahiersDeTextesEnCours", ExporterCahiersDeTextes}}, "EcnMenusFinExportCahiersDeTextes"},
};

}  // namespace

const TGenreExportAbsence* DonnerGenreExportAbsence(uint8_t genre) {
  return genre < std::size(genres) ? &genres[genre] : nullptr;
}

// An unknown kind, such as 4, throws before genre_ is bound, so a constructed object refers to a
// real row.
TExportAbsence::TExportAbsence(uint8_t genre, TPatience patience)
    : genre_(DonnerGenreExportAbsence(genre) ? *DonnerGenreExportAbsence(genre)
                                              : throw std::out_of_range("export kind")),
      patience_(std::move(patience)) {}

std::string TExportAbsence::Titre() const { return Traduire(genre_.CleTitre); }
std::string TExportAbsence::Bouton() const { return Traduire(genre_.CleBouton); }
bool TExportAbsence::InfosVisibles() const { return genre_.InfosVisibles; }
std::string TExportAbsence::Infos() const { return genre_.InfosVisibles ? Traduire(genre_.CleInfos) : ""; }

std::vector<std::string> TExportAbsence::Generer(const std::string& dossier) {
  std::vector<std::string> nonEcrits;
  for (const TEtapeExportAbsence& etape : genre_.Etapes) {
    const auto travail = [&] {
      for (std::string& fichier : etape.Exporter(dossier)) nonEcrits.push_back(std::move(fichier));
    };
    // A patience callback has to run travail before it returns: the lambda captures locals by
    // reference, and the list is read right after the loop.
    if (patience_)
      patience_(Traduire(etape.CleAttente), travail);
    else
      travail();
  }
  AfficherMessage(true, MessageFin(nonEcrits), "", nonEcrits.empty() ? kmInformation : kmAlerte, bmOk);
  return nonEcrits;
}

// One unwritten file is enough to replace the kind's own end text; the names then follow, one per
// line.
std::string TExportAbsence::MessageFin(const std::vector<std::string>& nonEcrits) const {
  std::string message = Traduire(genre_.CleFin);
  if (nonEcrits.empty()) return message;
  message = Traduire("EcnExportAbsenceFichiersNonEcrits");
  for (const std::string& fichier : nonEcrits) message += "\r\n  " + fichier;
  return message;
}

}  // namespace korvale
