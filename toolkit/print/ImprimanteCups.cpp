/*
 * Talks to a CUPS server through libcups to list its printers, read a printer's papers and
 * defaults, and send or cancel PDF jobs. Listing, reading, sending and cancelling each open a
 * connection object on the stack; the last three then look the queue up by name as a destination.
 * Both objects free themselves on every return path, the destination before the connection it came
 * from. Failures become a message for the caller, usually ending with libcups's last error.
 */
#include "toolkit/print/ImprimanteCups.h"

#include "toolkit/print/FormatsPapier.h"
#include "foundation/text/ChaineUnicode.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvale {

namespace {

// One connection to the server, closed with the object.
class TConnexionCups {
 public:
  explicit TConnexionCups(const TServeurCups& serveur) {
    // A server chosen by the caller becomes CUPS's own for this operation:
    // libcups treats a connection to any other host than its server as a
    // direct connection to a printer device.
    if (!serveur.hote.empty()) {
      std::string adresse = serveur.hote;
      if (adresse[0] != '/') adresse += ":" + std::to_string(serveur.port > 0 ? serveur.port : ippPort());
      cupsSetServer(adresse.c_str());
      serveurChoisi_ = true;
    }
    // Read after cupsSetServer, so that they give the host and port just chosen, or CUPS's own
    // choice when the host was empty.
    std::string hote = cupsServer();
    int port = ippPort();
    // Cleared so that a value left by an earlier call is not reported as the cause when the
    // connection fails.
    errno = 0;
    http_ = httpConnect2(hote.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         serveur.delaiMs, nullptr);
    if (!http_) erreur_ = errno ? std::strerror(errno) : "connexion impossible";
  }
  ~TConnexionCups() {
    if (http_) httpClose(http_);
    if (serveurChoisi_) cupsSetServer(nullptr);  // back to CUPS's own choice
  }
  TConnexionCups(const TConnexionCups&) = delete;
  TConnexionCups& operator=(const TConnexionCups&) = delete;

  http_t* Http() const { return http_; }
  const std::string& Erreur() const { return erreur_; }

 private:
  http_t* http_ = nullptr;
  bool serveurChoisi_ = false;
  std::string erreur_;
};

// A destination of the server with its information, freed with the object.
class TDestinationCups {
 public:
  TDestinationCups(http_t* http, const std::string& nom) {
    dest_ = cupsGetNamedDest(http, nom.c_str(), nullptr);
    if (dest_) info_ = cupsCopyDestInfo(http, dest_);
  }
  ~TDestinationCups() {
    if (info_) cupsFreeDestInfo(info_);
    if (dest_) cupsFreeDests(1, dest_);
  }
  TDestinationCups(const TDestinationCups&) = delete;
  TDestinationCups& operator=(const TDestinationCups&) = delete;

  bool Valide() const { return dest_ && info_; }
  cups_dest_t* Dest() const { return dest_; }
  cups_dinfo_t* Info() const { return info_; }

 private:
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
};

// libcups keeps just its last error, so this must be called before any further CUPS call that
// could replace it.
std::string ErreurCups() {
  const char* texte = cupsLastErrorString();
  return texte && *texte ? texte : "erreur CUPS " + std::to_string(cupsLastError());
}

std::string Serveur(const TServeurCups& serveur) { return DonnerAdresseCups(serveur); }

std::string PasJoignable(const TServeurCups& serveur, const std::string& cause) {
  return "Aucun serveur d'impression CUPS n'est joignable (" + Serveur(serveur) + ") : " + cause;
}

std::string Inconnue(const std::string& imprimante) {
  return "L'imprimante " + imprimante + " est inconnue du serveur CUPS : " + ErreurCups();
}

TPapier PapierDeTaille(http_t* http, const TDestinationCups& d, cups_size_t& taille,
                       int16_t& codeLibre) {
  TPapier p;
  p.nomMedia = taille.media;
  // CUPS sizes are in hundredths of a millimetre; adding 5 before the division rounds to the
  // nearest tenth: 10477 gives 1048. The margins below stay in hundredths, as TPapier wants them.
  p.largeur = (taille.width + 5) / 10;
  p.longueur = (taille.length + 5) / 10;
  p.marges = {taille.left, taille.top, taille.right, taille.bottom};
  // The exact media name decides first, then the size within 1 mm. If neither is known the paper
  // takes codeLibre, which the caller keeps from one paper to the next: the first such paper gets
  // 256, the second 257.
  if (auto f = DonnerFormatPapierMedia(p.nomMedia)) p.code = f->code;
  else p.code = DonnerCodePapierTaille(p.largeur, p.longueur);
  if (p.code == 0) p.code = codeLibre++;
  const char* nom = cupsLocalizeDestMedia(http, d.Dest(), d.Info(), CUPS_MEDIA_FLAGS_DEFAULT, &taille);
  p.nom = UTF8VersPageDeCode(nom && *nom ? nom : p.nomMedia, kPageDeCode1252);
  if (p.nom.empty()) p.nom = p.nomMedia;
  if (p.nom.size() > 63) p.nom.resize(63);
  return p;
}

}  // namespace

// Follows the same host and port rules as TConnexionCups, so that messages name the address that
// was tried; the port field is ignored when the host is empty.
std::string DonnerAdresseCups(const TServeurCups& serveur) {
  if (serveur.hote.empty()) {
    std::string hote = cupsServer();
    return hote[0] == '/' ? hote : hote + ":" + std::to_string(ippPort());
  }
  if (serveur.hote[0] == '/') return serveur.hote;
  return serveur.hote + ":" + std::to_string(serveur.port > 0 ? serveur.port : ippPort());
}

TImprimanteCups::TImprimanteCups(TServeurCups serveur, std::string nom, std::string uri,
                                 std::string info)
    : serveur_(std::move(serveur)), nom_(std::move(nom)), uri_(std::move(uri)), info_(std::move(info)) {}

bool TImprimanteCups::LireDescription(TDescriptionImprimante& description, std::string& erreur) {
  // Reset before anything can fail: on failure the caller is left with no papers and 600 dpi.
  description = {};
  TConnexionCups c(serveur_);
  if (!c.Http()) {
    erreur = PasJoignable(serveur_, c.Erreur());
    return false;
  }
  TDestinationCups d(c.Http(), nom_);
  if (!d.Valide()) {
    erreur = Inconnue(nom_);
    return false;
  }
  int16_t codeLibre = kPremierCodePapierLibre;
  int nombre = cupsGetDestMediaCount(c.Http(), d.Dest(), d.Info(), CUPS_MEDIA_FLAGS_DEFAULT);
  // The cap bounds the loop whatever the server answers and keeps the free codes at 1255 or below,
  // well within int16_t.
  for (int i = 0; i < nombre && i < 1000; ++i) {
    cups_size_t taille{};
    if (!cupsGetDestMediaByIndex(c.Http(), d.Dest(), d.Info(), i, CUPS_MEDIA_FLAGS_DEFAULT, &taille))
      continue;
    if (taille.width <= 0 || taille.length <= 0) continue;
    description.papiers.push_back(PapierDeTaille(c.Http(), d, taille, codeLibre));
  }
  cups_size_t defaut{};
  if (cupsGetDestMediaDefault(c.Http(), d.Dest(), d.Info(), CUPS_MEDIA_FLAGS_DEFAULT, &defaut)) {
    for (const TPapier& p : description.papiers)
      if (p.nomMedia == defaut.media) description.papierParDefaut = p.code;
  }
  if (description.papierParDefaut == 0 && !description.papiers.empty())
    description.papierParDefaut = description.papiers.front().code;
  if (ipp_attribute_t* r = cupsFindDestDefault(c.Http(), d.Dest(), d.Info(), "printer-resolution")) {
    int y = 0;
    ipp_res_t unite = IPP_RES_PER_INCH;
    int x = ippGetResolution(r, 0, &y, &unite);
    // Resolutions per centimetre become dots per inch, rounded: 118 gives 299.72 + 0.5, so 300. A
    // value outside 72 to 4800 is dropped and the 600 from the reset stands.
    if (unite == IPP_RES_PER_CM) x = static_cast<int>(x * 2.54 + 0.5);
    if (x >= 72 && x <= 4800) description.resolutionParDefaut = x;
  }
  return true;
}

bool TImprimanteCups::Envoyer(const std::string& pdf, const std::string& titre,
                              const TModeImprimante& mode, const TPapier* papier,
                              int32_t& idTravail, std::string& erreur) {
  TConnexionCups c(serveur_);
  if (!c.Http()) {
    erreur = PasJoignable(serveur_, c.Erreur());
    return false;
  }
  TDestinationCups d(c.Http(), nom_);
  if (!d.Valide()) {
    erreur = Inconnue(nom_);
    return false;
  }
  // cupsAddOption returns the new count and may move the array, so both are passed back in at each
  // call, and freed at the end whether the job went or not. Settings left out (a single copy, no
  // paper, another quality value) are left to the printer's defaults.
  int nombreOptions = 0;
  cups_option_t* options = nullptr;
  if (mode.copies > 1) {
    nombreOptions = cupsAddOption(CUPS_COPIES, std::to_string(mode.copies).c_str(), nombreOptions, &options);
    nombreOptions = cupsAddOption("multiple-document-handling",
                                  mode.triees == 1 ? "separate-documents-collated-copies"
                                                   : "separate-documents-uncollated-copies",
                                  nombreOptions, &options);
  }
  if (papier && !papier->nomMedia.empty())
    nombreOptions = cupsAddOption(CUPS_MEDIA, papier->nomMedia.c_str(), nombreOptions, &options);
  const char* qualite = nullptr;
  if (mode.qualite == kQualiteBrouillon || mode.qualite == kQualiteBasse) qualite = CUPS_PRINT_QUALITY_DRAFT;
  else if (mode.qualite == kQualiteMoyenne) qualite = CUPS_PRINT_QUALITY_NORMAL;
  else if (mode.qualite == kQualiteHaute) qualite = CUPS_PRINT_QUALITY_HIGH;
  if (qualite) nombreOptions = cupsAddOption(CUPS_PRINT_QUALITY, qualite, nombreOptions, &options);

  std::string titreUtf8 = PageDeCodeVersUTF8(titre.empty() ? std::string("Document") : titre,
                                              kPageDeCode1252);
  int id = 0;
  bool ok = cupsCreateDestJob(c.Http(), d.Dest(), d.Info(), &id, titreUtf8.c_str(), nombreOptions,
                              options) == IPP_STATUS_OK;
  if (ok) {
    ok = cupsStartDestDocument(c.Http(), d.Dest(), d.Info(), id, titreUtf8.c_str(), CUPS_FORMAT_PDF,
                               0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    // The data goes in blocks of 64 KiB: 150000 bytes make 65536, 65536 and 18928. A refused block
    // ends the loop and skips the finish.
    for (size_t p = 0; ok && p < pdf.size(); p += 65536) {
      size_t n = std::min<size_t>(65536, pdf.size() - p);
      ok = cupsWriteRequestData(c.Http(), pdf.data() + p, n) == HTTP_STATUS_CONTINUE;
    }
    if (ok) ok = cupsFinishDestDocument(c.Http(), d.Dest(), d.Info()) == IPP_STATUS_OK;
  }
  if (!ok) {
    // The message is built before the cancel, which could replace CUPS's last error. The literal
    // is split after \xE9 because the e that follows is a hex digit and would be read into the
    // escape.
    erreur = "L'impression n'a pas pu \xEAtre envoy\xE9" "e \xE0 " + nom_ + " : " + ErreurCups();
    if (id > 0) cupsCancelDestJob(c.Http(), d.Dest(), id);
  }
  cupsFreeOptions(nombreOptions, options);
  if (ok) idTravail = id;
  return ok;
}

bool TImprimanteCups::Annuler(int32_t idTravail, std::string& erreur) {
  TConnexionCups c(serveur_);
  if (!c.Http()) {
    erreur = PasJoignable(serveur_, c.Erreur());
    return false;
  }
  TDestinationCups d(c.Http(), nom_);
  // Cancelling needs just the queue, so missing destination information is not an error here.
  if (!d.Dest()) {
    erreur = Inconnue(nom_);
    return false;
  }
  if (cupsCancelDestJob(c.Http(), d.Dest(), idTravail) != IPP_STATUS_OK) {
    erreur = "Le travail " + std::to_string(idTravail) + " n'a pas pu \xEAtre annul\xE9 : " + ErreurCups();
    return false;
  }
  return true;
}

TListeImprimantesCups ListerImprimantesCups(const TServeurCups& serveur) {
  TListeImprimantesCups liste;
  TConnexionCups c(serveur);
  if (!c.Http()) {
    liste.message = PasJoignable(serveur, c.Erreur());
    return liste;
  }
  ipp_t* requete = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  static const char* const kAttributs[] = {"printer-name", "printer-uri-supported", "printer-info"};
  ippAddStrings(requete, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                3, nullptr, kAttributs);
  // cupsDoRequest frees the request whatever happens; the answer has to be deleted here, on both
  // paths below.
  ipp_t* reponse = cupsDoRequest(c.Http(), requete, "/");
  // Codes up to OK_CONFLICTING are successes, some with attributes ignored. NOT_FOUND is how the
  // server says it has no printers, so it gets its own message.
  if (!reponse || ippGetStatusCode(reponse) > IPP_STATUS_OK_CONFLICTING) {
    bool aucune = reponse && ippGetStatusCode(reponse) == IPP_STATUS_ERROR_NOT_FOUND;
    liste.message = aucune ? "Le serveur d'impression CUPS (" + Serveur(serveur) + ") n'a aucune imprimante"
                           : "Le serveur d'impression CUPS (" + Serveur(serveur) +
                                 ") ne donne pas ses imprimantes : " + ErreurCups();
    if (reponse) ippDelete(reponse);
    return liste;
  }
  std::string nom, uri, info;
  // The answer is a flat list in which a nameless attribute parts one printer from the next;
  // values gather in the three strings until ajouter stores and clears them. A separator ahead of
  // the first printer finds nom empty and adds nothing.
  auto ajouter = [&] {
    if (!nom.empty())
      liste.imprimantes.push_back(std::make_unique<TImprimanteCups>(serveur, nom, uri, info));
    nom.clear();
    uri.clear();
    info.clear();
  };
  for (ipp_attribute_t* a = ippFirstAttribute(reponse); a; a = ippNextAttribute(reponse)) {
    const char* n = ippGetName(a);
    if (!n) {  // separator between two printers
      ajouter();
      continue;
    }
    if (ippGetGroupTag(a) != IPP_TAG_PRINTER) continue;
    const char* v = ippGetString(a, 0, nullptr);
    if (!v) continue;
    if (!std::strcmp(n, "printer-name")) nom = v;
    else if (!std::strcmp(n, "printer-uri-supported")) uri = v;
    else if (!std::strcmp(n, "printer-info")) info = UTF8VersPageDeCode(v, kPageDeCode1252);
  }
  // No separator follows the last printer, so it is added here.
  ajouter();
  ippDelete(reponse);
  if (const char* defaut = cupsGetDefault2(c.Http())) liste.parDefaut = defaut;
  if (liste.imprimantes.empty())
    liste.message = "Le serveur d'impression CUPS (" + Serveur(serveur) + ") n'a aucune imprimante";
  return liste;
}

}  // namespace korvale
