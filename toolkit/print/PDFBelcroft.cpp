/*
 * Collects the bytes cairo produces for a PDF in a string, puts a new information dictionary at
 * its end, and hands the result over or writes it to disk. Commencer opens the surface and the
 * context, the page calls work on them, and Terminer or Abandonner releases them. Meanwhile
 * tampon_ fills through a stream callback tied to the object's address. TerminerDansFichier adds
 * name cleaning and a write through a temporary file. Failure messages are kept in erreur_, which
 * Commencer clears.
 */
#include "toolkit/print/PDFBelcroft.h"

#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Graphics.h"

#include <cairo-pdf.h>
#include <fcntl.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

namespace korvale {

namespace {

constexpr const char* kCaracteresInterdits = "\"*,/:<>?\\|~";

// Reads errno, so callers build the message before they unlink the temporary file, a call that may
// overwrite errno.
std::string ErreurSysteme(const std::string& quoi, const std::string& chemin) {
  return quoi + " " + chemin + " : " + std::strerror(errno);
}

// Text of a PDF string as UTF-16BE hex with its byte-order mark.
std::string ChainePdf(const std::string& texte1252) {
  // The hex form needs no escaping of parentheses or backslashes. Each UTF-16 unit gives four
  // digits, high nibble first: "A" becomes <FEFF0041>.
  static const char* kHex = "0123456789ABCDEF";
  std::string s = "<FEFF";
  for (char16_t c : PageDeCodeVersWide(texte1252, kPageDeCode1252))
    for (int decalage = 12; decalage >= 0; decalage -= 4) s += kHex[(c >> decalage) & 0xF];
  return s + ">";
}

// The integer after `cle` (skipping blanks) inside [debut, fin) of texte.
std::optional<long long> EntierApres(const std::string& texte, size_t debut, size_t fin,
                                     const std::string& cle, size_t* apres = nullptr) {
  // Only the first occurrence of the key counts, and it must start before fin. Reading stops after
  // 15 digits, so v cannot overflow. For "/Root 12 0 R" the answer is 12 and apres points at the
  // blank before the 0, which lets a second call with the key " " read the generation.
  size_t p = texte.find(cle, debut);
  if (p == std::string::npos || p >= fin) return std::nullopt;
  p += cle.size();
  while (p < fin && (texte[p] == ' ' || texte[p] == '\r' || texte[p] == '\n')) ++p;
  size_t d = p;
  long long v = 0;
  while (p < fin && texte[p] >= '0' && texte[p] <= '9' && p - d < 15) v = v * 10 + (texte[p++] - '0');
  if (p == d) return std::nullopt;
  if (apres) *apres = p;
  return v;
}

std::string DatePdfMaintenant() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // UTC, as the closing Z of the format declares.
  gmtime_r(&t, &tm);
  char tampon[32];
  std::strftime(tampon, sizeof tampon, "D:%Y%m%d%H%M%SZ", &tm);
  return tampon;
}

}  // namespace

std::string NettoyerNomFichier(const std::string& nom, const std::string& nomParDefaut) {
  TChaineUnicode chaine;
  chaine.AffecterEnPageDeCode(kPageDeCode1252, nom);
  std::string propre;
  chaine.DonnerEnPageDeCode(kPageDeCodeUSASCII, propre);
  std::bitset<256> retires;
  for (const char* c = kCaracteresInterdits; *c; ++c) retires.set(static_cast<unsigned char>(*c));
  for (int c = 0; c < 0x20; ++c) retires.set(c);
  retires.set(0x7F);
  // Removal comes after the conversion, so a forbidden character that the conversion yields is
  // removed too. A name such as a/b:c?.pdf comes out as abc.pdf.
  TMethodesChaine::SupprimerCaracteres(propre, retires);
  // The search also fails on an empty string, so this one test covers empty, "." and "..". The
  // default is returned as given, without cleaning.
  if (propre.find_first_not_of('.') == std::string::npos) propre = nomParDefaut;
  return propre;
}

std::string NomFichierSur(const std::string& chemin, const std::string& nomParDefaut) {
  size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return NettoyerNomFichier(chemin, nomParDefaut);
  // Only what follows the last slash is cleaned: "out/a:b.pdf" gives "out/ab.pdf", and "out/"
  // gives the default name inside out.
  return chemin.substr(0, barre + 1) + NettoyerNomFichier(chemin.substr(barre + 1), nomParDefaut);
}

bool EcrireFichierEntier(const std::string& chemin, const std::string& octets, bool remplacer,
                         std::string& erreur) {
  size_t barre = chemin.rfind('/');
  std::string dossier = barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
  // The temporary file sits in the target's folder because rename and link work only within one
  // file system.
  std::string modele = dossier + ".korvale-pdf-XXXXXX";
  // mkstemp overwrites the X characters in place, so it needs a writable buffer ending in a null.
  std::vector<char> nomTemporaire(modele.begin(), modele.end());
  nomTemporaire.push_back('\0');
  int fd = mkstemp(nomTemporaire.data());
  if (fd < 0) {
    erreur = ErreurSysteme("Impossible de cr\xE9" "er un fichier temporaire dans",
                           dossier.empty() ? "." : dossier);
    return false;
  }
  std::string temporaire = nomTemporaire.data();
  const char* p = octets.data();
  size_t reste = octets.size();
  bool ok = true;
  while (reste > 0) {
    // write may take fewer bytes than asked, so the loop advances by what was accepted. An
    // interrupted call is retried; an answer of 0 counts as failure, which avoids looping forever.
    ssize_t n = ::write(fd, p, reste);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) { ok = false; break; }
    p += n;
    reste -= static_cast<size_t>(n);
  }
  // The data is flushed before the final name appears, so that after a crash the name does not
  // point at contents that were never stored. close runs even after a failure, to release the
  // descriptor, and its own error also fails the write.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    erreur = ErreurSysteme("Ecriture impossible de", temporaire);
    ::unlink(temporaire.c_str());
    return false;
  }
  if (remplacer) {
    // rename replaces an existing target in one step: a reader sees the old file or the new one,
    // never a mixture.
    if (std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
      erreur = ErreurSysteme("Impossible de renommer le fichier en", chemin);
      ::unlink(temporaire.c_str());
      return false;
    }
    return true;
  }
  // link() never replaces an existing name: the first writer of a name keeps it.
  if (::link(temporaire.c_str(), chemin.c_str()) != 0) {
    if (errno == EEXIST) erreur = "Le fichier existe d\xE9j\xE0 : " + chemin;
    else erreur = ErreurSysteme("Impossible de cr\xE9" "er", chemin);
    ::unlink(temporaire.c_str());
    return false;
  }
  ::unlink(temporaire.c_str());
  return true;
}

bool RemplacerInformationsPdf(std::string& pdf, const std::string& titre,
                              const std::string& auteur, const std::string& producteur,
                              const std::string& createur, const std::string& dateCreation) {
  // The search goes backwards because the last startxref is the one in force; the trailer sought
  // is the nearest before it. The offset read here becomes /Prev below, so it must fall inside the
  // file.
  size_t start = pdf.rfind("startxref");
  if (start == std::string::npos) return false;
  auto precedent = EntierApres(pdf, start, pdf.size(), "startxref");
  size_t trailer = pdf.rfind("trailer", start);
  if (!precedent || trailer == std::string::npos || *precedent <= 0 ||
      static_cast<size_t>(*precedent) >= pdf.size())
    return false;
  auto taille = EntierApres(pdf, trailer, start, "/Size");
  size_t apres = 0;
  auto racine = EntierApres(pdf, trailer, start, "/Root", &apres);
  if (!taille || !racine || *taille <= 0) return false;
  auto racineGen = EntierApres(pdf, apres, start, " ");
  auto info = EntierApres(pdf, trailer, start, "/Info", &apres);
  long long infoGen = 0;
  if (info) {
    auto g = EntierApres(pdf, apres, start, " ");
    if (!g) return false;
    infoGen = *g;
  }
  // An existing information object is redefined under its own number and generation. Without one,
  // the new object takes the number /Size, the first unused, and the size grows by one: /Size 12
  // gives object 12 and a new /Size of 13.
  long long numero = info ? *info : *taille;
  long long nouvelleTaille = info ? *taille : *taille + 1;

  std::string ajout;
  if (!pdf.empty() && pdf.back() != '\n') ajout += '\n';
  // Offsets count from the start of the file, so each is taken just before its part is appended,
  // with any added newline included.
  size_t decalageObjet = pdf.size() + ajout.size();
  ajout += std::to_string(numero) + " " + std::to_string(infoGen) + " obj\n<< /Title " +
           ChainePdf(titre) + "\n   /Author " + ChainePdf(auteur) + "\n   /Producer " +
           ChainePdf(producteur) + "\n   /Creator " + ChainePdf(createur) +
           "\n   /CreationDate (" + dateCreation + ")\n>>\nendobj\n";
  size_t decalageXref = pdf.size() + ajout.size();
  char entree[64];
  // A cross-reference entry must be exactly 20 bytes, hence the zero padding and the blank before
  // the newline: offset 1234 gives "0000001234 00000 n ".
  std::snprintf(entree, sizeof entree, "%010zu %05lld n \n", decalageObjet, infoGen);
  ajout += "xref\n" + std::to_string(numero) + " 1\n" + entree;
  // /Prev chains to the earlier table, where readers find all the objects this update does not
  // redefine.
  ajout += "trailer\n<< /Size " + std::to_string(nouvelleTaille) + "\n   /Root " +
           std::to_string(*racine) + " " + std::to_string(racineGen.value_or(0)) +
           " R\n   /Info " + std::to_string(numero) + " " + std::to_string(infoGen) +
           " R\n   /Prev " + std::to_string(*precedent) + "\n>>\nstartxref\n" +
           std::to_string(decalageXref) + "\n%%EOF\n";
  // The first change to pdf, so each earlier false answer leaves it untouched.
  pdf += ajout;
  return true;
}

TPDFBelcroft::TPDFBelcroft() = default;

TPDFBelcroft::~TPDFBelcroft() { Abandonner(); }

cairo_status_t TPDFBelcroft::Ecrire(void* moi, const unsigned char* donnees, unsigned int longueur) {
  static_cast<TPDFBelcroft*>(moi)->tampon_.append(reinterpret_cast<const char*>(donnees), longueur);
  return CAIRO_STATUS_SUCCESS;
}

void TPDFBelcroft::Commencer(double largeurPts, double hauteurPts, double resolutionX,
                             double resolutionY) {
  Abandonner();
  erreur_.clear();
  largeurPts_ = largeurPts > 0 ? largeurPts : 1;
  hauteurPts_ = hauteurPts > 0 ? hauteurPts : 1;
  // cairo never returns null here: a failed creation gives an object in an error state, which
  // Terminer reports through its status checks.
  surface_ = cairo_pdf_surface_create_for_stream(&TPDFBelcroft::Ecrire, this, largeurPts_, hauteurPts_);
  // At 600 dots per inch one unit is 72 / 600 = 0.12 point, so 4960 units span 595.2 points.
  if (resolutionX > 0 && resolutionY > 0)
    cairo_surface_set_device_scale(surface_, 72.0 / resolutionX, 72.0 / resolutionY);
  contexte_ = cairo_create(surface_);
  pages_ = 1;
}

TCanvas& TPDFBelcroft::DonnerCanevas() {
  // The reference given out dies when Terminer, Abandonner or a new Commencer resets the canvas.
  if (!canevas_ && contexte_) canevas_ = std::make_unique<TCanvas>(contexte_);
  if (!canevas_) throw std::logic_error("TPDFBelcroft::DonnerCanevas without a document");
  return *canevas_;
}

void TPDFBelcroft::NouvellePage(double largeurPts, double hauteurPts) {
  if (!contexte_) return;
  // The page is emitted before the size changes, because a new size applies to the page about to
  // be drawn. A size is taken only when both dimensions are positive.
  cairo_show_page(contexte_);
  if (largeurPts > 0 && hauteurPts > 0 && (largeurPts != largeurPts_ || hauteurPts != hauteurPts_)) {
    largeurPts_ = largeurPts;
    hauteurPts_ = hauteurPts;
    cairo_pdf_surface_set_size(surface_, largeurPts_, hauteurPts_);
  }
  ++pages_;
}

bool TPDFBelcroft::Terminer(std::string& octets) {
  octets.clear();
  if (!contexte_) {
    erreur_ = "Aucun document PDF en cours";
    return false;
  }
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, PageDeCodeVersUTF8(titre, kPageDeCode1252).c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, PageDeCodeVersUTF8(auteur, kPageDeCode1252).c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, PageDeCodeVersUTF8(createur, kPageDeCode1252).c_str());
  // The canvas goes first, since it draws on the context destroyed just after. The context's
  // status must be read before that destruction.
  canevas_.reset();
  cairo_status_t statut = cairo_status(contexte_);
  cairo_destroy(contexte_);
  contexte_ = nullptr;
  // Finishing writes the end of the PDF through Ecrire, so the surface's status is checked and
  // tampon_ taken only afterwards.
  cairo_surface_finish(surface_);
  if (statut == CAIRO_STATUS_SUCCESS) statut = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  std::string pdf;
  pdf.swap(tampon_);
  if (statut != CAIRO_STATUS_SUCCESS) {
    erreur_ = std::string("Erreur de production du PDF : ") + cairo_status_to_string(statut);
    return false;
  }
  if (!RemplacerInformationsPdf(pdf, titre, auteur, producteur, createur, DatePdfMaintenant())) {
    erreur_ = "Le PDF produit n'a pas de fin lisible";
    return false;
  }
  octets.swap(pdf);
  return true;
}

bool TPDFBelcroft::TerminerDansFichier(const std::string& chemin, bool remplacer) {
  // Recorded before the document ends, so the name is known even when the ending or the write
  // fails.
  nomFichier_ = NomFichierSur(chemin);
  std::string octets;
  if (!Terminer(octets)) return false;
  return EcrireFichierEntier(nomFichier_, octets, remplacer, erreur_);
}

// Works in any state, as both the destructor and Commencer rely on it. Finishing the surface still
// sends bytes to tampon_, so the buffer is cleared after it.
void TPDFBelcroft::Abandonner() {
  canevas_.reset();
  if (contexte_) cairo_destroy(contexte_);
  if (surface_) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  contexte_ = nullptr;
  surface_ = nullptr;
  tampon_.clear();
  pages_ = 0;
}

}  // namespace korvale
