// PDF output through cairo's PDF surface.
//
// TPDFBelcroft builds one PDF document in memory, page by page, and gives its
// bytes, or writes them to a file. The document's information carries the
// producer and the author (both "Belcroft" unless changed), the title and the
// creation date. Cairo writes its own producer; Terminer replaces the
// information dictionary with ours through an incremental update (a new
// information object, cross-reference section and trailer appended to the
// file), which every PDF reader applies.
// Page sizes are in points (1/72 inch). Each page's context can be given a
// device resolution so that drawing happens in device pixels of the printer.
// Texts (title, author...) are Windows-1252; they are written as UTF-16.
// Drawing goes through the context (cairo) or through the toolkit's canvas
// over it (DonnerCanevas).
// Not thread-safe; one document per object at a time. Failures are reported
// by a false answer with a message (DonnerErreur), never by an exception.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace korvale {

class TCanvas;

// A bare file name made safe: converted to US-ASCII (accents dropped),
// without the characters " * , / : < > ? \ | ~ nor control characters (so it
// can never leave the folder it is put in); a name that is left empty, or
// made only of dots, becomes nomParDefaut.
std::string NettoyerNomFichier(const std::string& nom, const std::string& nomParDefaut = "Document");

// A file name that is safe to create: the name part of chemin is converted to
// US-ASCII (accents dropped) and loses the characters " * , / : < > ? \ | ~
// and the control characters; the folder part is kept as given. A name that
// is left empty, or made only of dots, becomes nomParDefaut.
std::string NomFichierSur(const std::string& chemin, const std::string& nomParDefaut = "Document");

// Writes octets to chemin without ever leaving a partial file there: a
// temporary file in the same folder is written, flushed and renamed. With
// remplacer false an existing file is kept and the answer is false.
bool EcrireFichierEntier(const std::string& chemin, const std::string& octets, bool remplacer,
                         std::string& erreur);

class TPDFBelcroft {
 public:
  TPDFBelcroft();
  ~TPDFBelcroft();
  TPDFBelcroft(const TPDFBelcroft&) = delete;
  TPDFBelcroft& operator=(const TPDFBelcroft&) = delete;

  // Document information (Windows-1252), read when the document ends.
  std::string producteur = "Belcroft";
  std::string auteur = "Belcroft";
  std::string titre;
  std::string createur;

  // Starts a document whose first page is largeurPts x hauteurPts points,
  // drawn in units of 1/resolution inch (72: points; a printer's resolution:
  // its device pixels). The scale is the surface's own, so the context's
  // matrix starts as the identity (the toolkit's canvas measures texts
  // through it). A document already open is dropped first.
  void Commencer(double largeurPts, double hauteurPts, double resolutionX = 72,
                 double resolutionY = 72);
  bool EstCommence() const { return contexte_ != nullptr; }

  // The context of the current page, from the page's top-left corner in the
  // units given to Commencer; none when no document is open. The context lives until the
  // document ends, and keeps its state (transform, clip) across pages.
  cairo_t* DonnerContexte() const { return contexte_; }

  // The toolkit's canvas over that same context, created on first request,
  // one for the whole document. REQUIRES: EstCommence().
  TCanvas& DonnerCanevas();

  // Ends the current page; the next one has the given size (0 keeps the size).
  void NouvellePage(double largeurPts = 0, double hauteurPts = 0);
  int32_t DonnerNombrePages() const { return pages_; }

  // Ends the document: the PDF bytes, with our information dictionary, go to
  // `octets`. False (and no bytes) when cairo failed or nothing was open.
  bool Terminer(std::string& octets);
  // Ends the document and writes it to NomFichierSur(chemin) (never replacing
  // an existing file when remplacer is false). The name used is kept.
  bool TerminerDansFichier(const std::string& chemin, bool remplacer = true);
  const std::string& DonnerNomFichier() const { return nomFichier_; }

  // Drops the open document without output.
  void Abandonner();

  const std::string& DonnerErreur() const { return erreur_; }

 private:
  static cairo_status_t Ecrire(void* moi, const unsigned char* donnees, unsigned int longueur);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* contexte_ = nullptr;
  std::unique_ptr<TCanvas> canevas_;
  std::string tampon_;
  std::string nomFichier_;
  std::string erreur_;
  int32_t pages_ = 0;
  double largeurPts_ = 0, hauteurPts_ = 0;
};

// Appends to a complete PDF (as cairo writes it: a classic cross-reference
// table and a trailer naming /Root and /Info) an update whose information
// dictionary holds the given entries. False, leaving pdf unchanged, when the
// trailer cannot be read. The dates are PDF dates ("D:20261213190800Z").
bool RemplacerInformationsPdf(std::string& pdf, const std::string& titre,
                              const std::string& auteur, const std::string& producteur,
                              const std::string& createur, const std::string& dateCreation);

}  // namespace korvale
