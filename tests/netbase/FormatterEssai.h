/*
 * Supplies two small file formats, an item with one text and a temporary folder to the tests. The
 * static checks choose a format, by first word when reading and by the file itself when writing;
 * an instance then handles the header and passes each item the formatter so that it reads or
 * writes its own body. Both headers take 14 bytes, and the version readers and the slice check
 * rely on that layout. The first format finds its items by name in the base, while the table
 * format takes the single item its file already holds.
 */
#pragma once
// A small base-file format for the tests: word 0x5454, the version (three cardinals), then
// each item as its name followed by what the item writes. Written for files whose extension is
// in the accepted list.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "netbase/NetBase.h"
#include "netbase/NetDonnee.h"
#include "netbase/NetFichier.h"
#include "netbase/NetFormatter.h"
#include "netbase/NetXi.h"

namespace korvale::essai {

constexpr uint16_t kSignature = 0x5454;

class TFormatterEssai : public TNetFormatter {
  KORVALE_CLASSE(TFormatterEssai, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  // Used when the file has no base or the base's major version is 0. It is shared by the whole
  // process, so a test that changes it affects those that follow.
  static inline TypeVersion versionEcrite{"", 1, 0, 0, 0};
  static bool EstFormatFichier(uint16_t signature, const std::string&, TFlux&) { return signature == kSignature; }
  // Giving a file the extension .NON is how a test gets one that this format declines to write.
  static bool EstFormatEcriture(TNetFichier& f) { return f.DonnerExtension() != ".NON"; }
  // Two bytes for the word and three times four for the version: 2 + 12 = 14.
  static uint32_t DonnerTailleEntete() { return 14; }

  TErreur* LireEntete() override {
    uint16_t s = 0;
    TypeVersion v;
    // The conditions are evaluated left to right, which keeps the reads in file order and stops at
    // the first short one. The values are dropped: only their presence is checked here.
    if (LireWord(s) != 2 || LireCardinal(v.Majeur) != 4 || LireCardinal(v.Mineur) != 4 ||
        LireCardinal(v.Revision) != 4)
      return new TErreur("en-t\xEAte court");
    return nullptr;
  }
  TErreur* EcrireEntete() override {
    // The base is tested before its version is asked, since a file may have none.
    const TypeVersion& v = DonnerFichier()->DonnerBase() && DonnerFichier()->DonnerBase()->DonnerVersion().Majeur
                               ? DonnerFichier()->DonnerBase()->DonnerVersion()
                               : versionEcrite;
    EcrireWord(kSignature);
    EcrireCardinal(v.Majeur);
    EcrireCardinal(v.Mineur);
    EcrireCardinal(v.Revision);
    return nullptr;
  }
  // No item count is written, so any byte left is taken as the start of another item.
  bool ResteDonneeALire() override { return DonnerFlux()->Restant() > 0; }
  void LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) override {
    erreur = nullptr;
    std::string nom;
    if (LireString(nom) < 0) {
      donnee = nullptr;
      erreur = new TErreur("nom illisible");
      // Without a readable name there is no way to find the next item. Going to the end makes
      // ResteDonneeALire answer false, so reading stops after this error.
      DonnerFlux()->DefinirPosition(DonnerFlux()->Taille());
      return;
    }
    donnee = DonnerFichier()->DonnerBase()->DonnerDonnee(nom);
    if (!donnee) {
      erreur = new TErreur("donn\xE9" "e inconnue " + nom);
      // The body of an unknown item has no length in front of it and cannot be skipped, so the
      // rest of the file is given up.
      DonnerFlux()->DefinirPosition(DonnerFlux()->Taille());
      return;
    }
    // Nothing separates items, so each must read exactly what it wrote; one byte too few or too
    // many would shift the next name.
    donnee->Deserialiser(*this);
  }
  void EcrireDonnee(TCustomNetDonnee* donnee, TErreur*& erreur) override {
    erreur = nullptr;
    EcrireString(donnee->DonnerNom());
    donnee->Serialiser(*this);
  }
  int32_t LireVersion(TypeVersion& version) override {
    // Skips the two-byte word from the start, so the result does not depend on where the stream
    // stood. A short version gives -1.
    DonnerFlux()->DefinirPosition(2);
    if (LireCardinal(version.Majeur) != 4 || LireCardinal(version.Mineur) != 4 ||
        LireCardinal(version.Revision) != 4)
      return -1;
    return 1;
  }
};

// A table file: word 0x5458, the version, then the table's slice (H = 14).
class TFormatterTableEssai : public TNetFormatter {
  KORVALE_CLASSE(TFormatterTableEssai, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  // Called just before a table is serialised, for instance to stop the process in the middle of a
  // save. It is static, so a test that sets it must reset it to null.
  static inline void (*pendantEcriture)(TNetXi*) = nullptr;
  static bool EstFormatFichier(uint16_t signature, const std::string&, TFlux&) { return signature == 0x5458; }
  static bool EstFormatEcriture(TNetFichier& f) {
    // The count is checked first, so item 0 is asked for only when it exists.
    return f.NombreDonnees() == 1 && dynamic_cast<TNetXi*>(f.DonnerDonnee(0)) != nullptr;
  }
  static uint32_t DonnerTailleEntete() { return 14; }
  TErreur* LireEntete() override {
    uint16_t s = 0;
    uint32_t v = 0;
    // The same variable receives the three numbers in turn, as only their sizes matter here.
    if (LireWord(s) != 2 || LireCardinal(v) != 4 || LireCardinal(v) != 4 || LireCardinal(v) != 4)
      return new TErreur("en-t\xEAte court");
    return nullptr;
  }
  TErreur* EcrireEntete() override {
    // Unlike the other format, this one has no fallback version: the file must belong to a base.
    const TypeVersion& v = DonnerFichier()->DonnerBase()->DonnerVersion();
    EcrireWord(0x5458);
    EcrireCardinal(v.Majeur);
    EcrireCardinal(v.Mineur);
    EcrireCardinal(v.Revision);
    return nullptr;
  }
  // The flag, and not the bytes left, decides, so a table with nothing after its header is still
  // read once. It is never reset, so one instance reads one table.
  bool ResteDonneeALire() override { return !lu_ && DonnerFichier()->NombreDonnees() == 1; }
  void LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) override {
    erreur = nullptr;
    lu_ = true;
    donnee = DonnerFichier()->DonnerDonnee(0);
    donnee->Deserialiser(*this);
  }
  void EcrireDonnee(TCustomNetDonnee* donnee, TErreur*& erreur) override {
    erreur = nullptr;
    // The cast relies on EstFormatEcriture, which accepts only a file whose single item is a
    // TNetXi.
    if (pendantEcriture) pendantEcriture(static_cast<TNetXi*>(donnee));
    donnee->Serialiser(*this);
  }
  TErreur* VerifierDonnee(TCustomNetDonnee* donnee) override {
    auto* table = dynamic_cast<TNetXi*>(donnee);
    // An item that is not a table has no slice to compare, and this counts as no error.
    if (!table) return nullptr;
    // The table's slice starts right after the 14-byte header, wherever earlier reads left the
    // stream.
    DonnerFlux()->DefinirPosition(14);
    return table->VerifierTranche(*DonnerFlux(), ClassName());
  }
  int32_t LireVersion(TypeVersion& version) override {
    DonnerFlux()->DefinirPosition(2);
    if (LireCardinal(version.Majeur) != 4 || LireCardinal(version.Mineur) != 4 ||
        LireCardinal(version.Revision) != 4)
      return -1;
    return 1;
  }

 private:
  bool lu_ = false;
};

// An item holding one text.
class TDonneeTexte : public TCustomNetDonnee {
  KORVALE_CLASSE(TDonneeTexte, TCustomNetDonnee)
  using TCustomNetDonnee::TCustomNetDonnee;
  std::string texte;
  void LireDonnees(IFormatter& f, TResultat*& erreur) override {
    // The error is added to those the caller may already hold instead of replacing them.
    if (f.LireString(texte) < 0) CumulerErreur(new TErreur("texte illisible"), erreur, "lecture");
  }
  void EcrireDonnees(IFormatter& f, TResultat*&) override { f.EcrireString(texte); }
};

// A fresh folder removed at the end.
struct TDossierEssai {
  std::filesystem::path chemin;
  // The process number keeps test programs running at the same time apart. Within one process, two
  // live folders of the same name would be one, and the second would empty it.
  explicit TDossierEssai(const std::string& nom)
      : chemin(std::filesystem::temp_directory_path() / (nom + "_" + std::to_string(::getpid()))) {
    // Removes what a stopped run with the same number may have left, so that file counts start
    // from zero.
    std::filesystem::remove_all(chemin);
    std::filesystem::create_directories(chemin);
  }
  ~TDossierEssai() { std::filesystem::remove_all(chemin); }
  std::string operator/(const std::string& nom) const { return (chemin / nom).string(); }
  size_t NombreFichiers() const {
    size_t n = 0;
    // Adds 1 for a regular file and 0 for anything else; subfolders are neither counted nor
    // entered.
    for (auto& e : std::filesystem::directory_iterator(chemin)) n += e.is_regular_file();
    return n;
  }
};

}  // namespace korvale::essai
