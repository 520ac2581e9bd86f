// The system's printer: the list of printers, the chosen one with its
// settings (mode), the geometry of its device, and the print job.
//
// A job (DebuterDocument ... TerminerDocument) draws its pages on a cairo
// context in device pixels of the printer: user space origin at the corner of
// the printable area, one unit per device pixel, drawing clipped to the
// printable area (as on a Windows printer device context). The pages are kept
// as a PDF in memory; TerminerDocument hands that PDF to the printer (a CUPS
// queue, or the file printer that writes one file per job). Abandonner drops
// the job: nothing reaches the printer.
// Printers: the CUPS queues (when CUPS is used) followed by the printers added
// with AjouterImprimante (the file printer). No CUPS server gives no CUPS
// queue and a message (DonnerMessageImprimantes), never a failure.
// Errors are raised as ELumPrinter with the system's texts; `cause` holds the
// detail from the printer when there is one.
// Invariants: a job is open (Imprime) between DebuterDocument and
// TerminerDocument or Abandonner; the printer and its mode do not change while
// a job is open. Main thread only; not copyable.
#pragma once

#include "foundation/objects/Exception.h"
#include "toolkit/print/Imprimante.h"
#include "toolkit/print/ImprimanteCups.h"
#include "toolkit/print/ModeImprimante.h"
#include "toolkit/print/PDFBelcroft.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

class TCanvas;

// The printer's errors, of the system's exception family. The message is the
// system's text (Windows-1252); `cause` the printer's detail, when there is one.
class ELumPrinter : public Exception {
  KORVALE_CLASSE(ELumPrinter, Exception)
  explicit ELumPrinter(std::string message = {}, std::string detail = {})
      : Exception(std::move(message)), cause(std::move(detail)) {}
  std::string cause;
};

// Messages of ELumPrinter (Windows-1252).
extern const char* const kMsgImprimanteIncorrecte;   // "Imprimante sélectionnée incorrecte"
extern const char* const kMsgPasEnImpression;        // "L'imprimante n'imprime pas pour l'instant"
extern const char* const kMsgImpressionEnCours;      // "Impression en cours"
extern const char* const kMsgOperationNonSupportee;  // "Opération non supportée par l'imprimante sélectionnée"
extern const char* const kMsgAucuneImprimante;       // "Aucune imprimante par défaut sélectionnée"

// Capabilities of the chosen printer (TLumPrinter::DonnerCapacitesMode).
constexpr uint8_t kCapaciteCopies = 1;
constexpr uint8_t kCapaciteOrientation = 2;
constexpr uint8_t kCapaciteTriees = 4;

// One entry of the printer list.
struct TLumPrinterDevice {
  std::string pilote;       // "CUPS", "PDF"
  std::string peripherique; // the printer's name
  std::string port;         // where its jobs go
  std::shared_ptr<TImprimante> imprimante;
};

class TLumPrinter {
 public:
  // avecCups false leaves CUPS out entirely (tests, machines without it).
  explicit TLumPrinter(bool avecCups = true, TServeurCups serveur = {});
  // Ends an open job (its pages go to the printer; a failure is swallowed).
  ~TLumPrinter();
  TLumPrinter(const TLumPrinter&) = delete;
  TLumPrinter& operator=(const TLumPrinter&) = delete;

  // ---- Printers
  // Adds a printer after the CUPS ones (the file printer); the list is built
  // again on next request and the choice of printer goes back to the
  // default. REQUIRES: no job open.
  void AjouterImprimante(std::shared_ptr<TImprimante> imprimante);
  // Display names of the printers, built on first request.
  const std::vector<std::string>& DonnerImprimantes();
  const std::vector<TLumPrinterDevice>& DonnerPeripheriques();
  // Why the CUPS queues are missing from the list; empty when CUPS answered.
  const std::string& DonnerMessageImprimantes();
  // Drops the list (and the choice of printer): next request asks again.
  void LibererImprimantes();

  // Position of the chosen printer in the list, resolving "the default
  // printer" first (CUPS's default, else the first printer).
  int32_t DonnerRangImprimante();
  // Chooses printer `rang` of the list with its default settings.
  void DefinirRangImprimante(int32_t rang);
  // Chooses the printer named peripherique; with a mode, takes its settings.
  void DefinirImprimante(const std::string& peripherique,
                         const std::optional<TModeImprimante>& mode = std::nullopt);
  void DefinirImprimanteParDefaut();
  const TLumPrinterDevice& DonnerPeripherique();

  // ---- Settings of the chosen printer
  TModeImprimante DonnerMode();
  // REQUIRES: no job open. The mode's printer name is kept as the chosen one.
  void DefinirMode(const TModeImprimante& mode);
  // A copy of the settings, to put back after a run.
  TModeImprimante SauverMode() { return DonnerMode(); }
  // Puts saved settings back when the chosen printer is still the one they
  // were taken from; answers false (and changes nothing) otherwise.
  bool RestaurerMode(const TModeImprimante& sauve);
  uint8_t DonnerCapacitesMode();
  // 0 portrait, 1 landscape.
  uint8_t DonnerOrientation();
  void DefinirOrientation(uint8_t orientation);
  // Papers of the chosen printer (names with their codes).
  const std::vector<TPapier>& DonnerPapiers();

  // ---- Device
  TCapacitesPeripherique DonnerCapacites();
  int32_t DonnerLargeurPage() { return DonnerCapacites().largeurImprimable; }
  int32_t DonnerHauteurPage() { return DonnerCapacites().hauteurImprimable; }

  // ---- Job
  void DefinirTitre(const std::string& titre) { titre_ = titre; }
  const std::string& DonnerTitre() const { return titre_; }
  void DebuterDocument();
  void NouvellePage();
  void TerminerDocument();
  void Abandonner();
  bool Imprime() const { return imprime_; }
  bool Abandonne() const { return abandonne_; }
  int32_t DonnerNumeroPage() const { return numeroPage_; }
  // The context of the current page (device pixels); none outside a job.
  cairo_t* DonnerContexte() const { return imprime_ ? pdf_.DonnerContexte() : nullptr; }
  // The toolkit's canvas over that same context, one for the whole job (it
  // keeps its pen, brush and font from page to page). REQUIRES: a job open;
  // else ELumPrinter "L'imprimante n'imprime pas pour l'instant".
  TCanvas& DonnerCanevas();
  // Identifier of the last job sent (0 before any); cancelling it.
  int32_t DonnerDernierTravail() const { return dernierTravail_; }
  void AnnulerTravail(int32_t idTravail);

  // Raises ELumPrinter when a job is expected and none is open, or the reverse.
  void VerifierImpression(bool attendu) const;

 private:
  void ConstruireListe();
  void Choisir(int32_t rang, const std::optional<TModeImprimante>& mode);
  void VerifierChoix();
  const TPapier* PapierDuMode() const;
  void FinirTravail();

  bool avecCups_;
  TServeurCups serveur_;
  std::vector<std::shared_ptr<TImprimante>> ajoutees_;
  bool listeConstruite_ = false;
  std::vector<TLumPrinterDevice> peripheriques_;
  std::vector<std::string> noms_;
  std::string message_;
  std::string parDefaut_;

  int32_t rang_ = -1;
  TDescriptionImprimante description_;
  TModeImprimante mode_;

  std::string titre_;
  bool imprime_ = false;
  bool abandonne_ = false;
  int32_t numeroPage_ = 0;
  int32_t dernierTravail_ = 0;
  TPDFBelcroft pdf_;
};

// Draws an image (any cairo surface, a bitmap) stretched into the rectangle
// (x, y, largeur, hauteur) of the context.
void ImprimerBitmap(cairo_t* cr, double x, double y, double largeur, double hauteur,
                    cairo_surface_t* image);

// The application's printer: created by InitialiserModuleImpression (CUPS
// used unless avecCups is false), freed by FinaliserModuleImpression. None
// outside those two calls.
TLumPrinter* LumPrinter();
void InitialiserModuleImpression(bool avecCups = true);
void FinaliserModuleImpression();

}  // namespace korvale
