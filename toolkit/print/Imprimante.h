// One printer as the print device sees it: what papers it takes, at what
// resolution it prints, and how a finished document (a PDF) reaches it.
//
// Implementations: TImprimanteCups (a CUPS queue) and TImprimanteFichier (one
// PDF file per job in a folder, for tests and machines without CUPS).
// Failures are answered as false with a message (Windows-1252), never as an
// exception; TLumPrinter turns them into ELumPrinter for its callers.
// Not thread-safe: the print device is used from the main thread only.
#pragma once

#include "toolkit/print/ModeImprimante.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

// A paper a printer takes. Names are limited to 63 characters.
struct TPapier {
  int16_t code = 0;             // Windows paper code, or kPremierCodePapierLibre and up
  std::string nom;              // display name
  std::string nomMedia;         // media name the printer understands
  int32_t largeur = 0;          // portrait width, tenths of a millimetre
  int32_t longueur = 0;         // portrait length, tenths of a millimetre
  TMargesPapier marges;         // unprintable margins, hundredths of a millimetre
};

struct TDescriptionImprimante {
  std::vector<TPapier> papiers;      // in the printer's order
  int16_t papierParDefaut = 0;       // code of the default paper (0: none known)
  int32_t resolutionParDefaut = 600; // dots per inch
};

class TImprimante {
 public:
  virtual ~TImprimante() = default;

  virtual std::string DonnerNom() const = 0;     // the printer's name (its device)
  virtual std::string DonnerPilote() const = 0;  // the kind of printer ("CUPS", "PDF")
  virtual std::string DonnerPort() const = 0;    // where its jobs go (an URI, a folder)

  // Papers and defaults of the printer.
  virtual bool LireDescription(TDescriptionImprimante& description, std::string& erreur) = 0;

  // Sends a finished PDF document as one job with the settings of mode on
  // papier (none: the printer's default); idTravail identifies the job.
  virtual bool Envoyer(const std::string& pdf, const std::string& titre,
                       const TModeImprimante& mode, const TPapier* papier, int32_t& idTravail,
                       std::string& erreur) = 0;

  // Cancels a job sent earlier, when it has not been printed yet.
  virtual bool Annuler(int32_t idTravail, std::string& erreur) = 0;
};

}  // namespace korvale
