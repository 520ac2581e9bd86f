#pragma once
// The formatter classes of the domain base's files, by kind and version:
//
//   TNetXiMultiFichierFormatter            a file holding exactly one table (not registered)
//     TNetXiMultiFichierSansEnteteFormatter   older per-table file, no header (read only)
//     TNetXiMultiFichierAvecEnteteFormatter   per-table file with its 316-byte header
//       TNetXiMultiFichierAvecEnteteEtCompteurFormatter  then the table's ident counter
//         TKorFormatterXiCompteur             signature 0xEDBD: every per-table file written
//   TKorFormatterFichierKor                main file ".KOR" (0xFF00), then the base parameters
//   TKorFormatterFichierKorAgrege          the whole base in one file (0xFFF0), for backups
//   TKorFormatterFichierKorAncien          older main file, starting with its parameters header
//   TKorFormatterKorValeAncienMonoFichier  older mono-file base (recognised to be refused)
//   TKorFormatterTavisendAncien            older teacher file (recognised to be refused)
//
// `EnregistrerFormattersFichierKor` registers them once, in the order that decides recognition:
// main, aggregated, table with counter, older main, table without header, teacher, mono-file.
// A base is always written as one main file plus one 0xEDBD file per table; the aggregated file
// is created on purpose by backups, never chosen by the registry.
//
// Per-table files: a table file whose base identifier differs from the base's (written during
// another save) gives "IdentifiantBase différent dans le fichier %s" and hands out no table, so
// nothing of another save is ever loaded. Short headers raise the networked-base exceptions
// ("LireEnteteFichier %s : Erreur chargement" when reading, "EcrireEnteteFichier %s : Erreur
// chargement" when writing). `LireVersion` never raises (1 read, -1 failed, -4 none).
//
// Instances live for one file read or write; main thread only.
#include <cstdint>
#include <string>

#include "netbase/NetFormatter.h"

namespace korvale {

class TNetBase;
class TBinaryFormatterWithSize;
class IFenetreAttente;

// Carried by the formatters whose per-table files hold the table's ident counter after the
// header; a table asks for it before reading or writing its counter.
class IMarqueurCompteurIdent {
 public:
  virtual ~IMarqueurCompteurIdent() = default;
};

// Registers the classes in recognition order (once; later calls do nothing).
void EnregistrerFormattersFichierKor();

class TNetXiMultiFichierFormatter : public TNetFormatter {
  KORVALE_CLASSE(TNetXiMultiFichierFormatter, TNetFormatter)
  using TNetFormatter::TNetFormatter;

  TErreur* LireEntete() override;
  bool ResteDonneeALire() override;
  void LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) override;
  void EcrireDonnee(TCustomNetDonnee* donnee, TErreur*& erreur) override;
  // The header block then every slot against memory (positions 1 up).
  TErreur* VerifierDonnee(TCustomNetDonnee* donnee) override;
  int32_t LireVersion(TypeVersion& version) override;

 protected:
  int32_t donneesLues_ = 0;
  bool refuse_ = false;  // the header refused the file: no table is handed out
};

class TNetXiMultiFichierSansEnteteFormatter : public TNetXiMultiFichierFormatter {
  KORVALE_CLASSE(TNetXiMultiFichierSansEnteteFormatter, TNetXiMultiFichierFormatter)
  using TNetXiMultiFichierFormatter::TNetXiMultiFichierFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);
};

class TNetXiMultiFichierAvecEnteteFormatter : public TNetXiMultiFichierFormatter {
  KORVALE_CLASSE(TNetXiMultiFichierAvecEnteteFormatter, TNetXiMultiFichierFormatter)
  using TNetXiMultiFichierFormatter::TNetXiMultiFichierFormatter;
  static uint32_t DonnerTailleEntete();

  TErreur* LireEntete() override;
  TErreur* EcrireEntete() override;
  TErreur* VerifierDonnee(TCustomNetDonnee* donnee) override;
  virtual uint16_t DonnerSignature() const { return 0; }
  virtual std::vector<uint8_t> RemplirEntete();

 protected:
  // Reads the 316 bytes (a short read raises) and answers the identifier error, or none.
  TErreur* LireEtControlerEntete();
};

class TNetXiMultiFichierAvecEnteteEtCompteurFormatter : public TNetXiMultiFichierAvecEnteteFormatter,
                                                        public IMarqueurCompteurIdent {
  KORVALE_CLASSE(TNetXiMultiFichierAvecEnteteEtCompteurFormatter, TNetXiMultiFichierAvecEnteteFormatter)
  using TNetXiMultiFichierAvecEnteteFormatter::TNetXiMultiFichierAvecEnteteFormatter;
  // Every file but the base's control file (the per-table files).
  static bool EstFormatEcriture(TNetFichier& fichier);
};

class TKorFormatterXiCompteur : public TNetXiMultiFichierAvecEnteteEtCompteurFormatter {
  KORVALE_CLASSE(TKorFormatterXiCompteur, TNetXiMultiFichierAvecEnteteEtCompteurFormatter)
  using TNetXiMultiFichierAvecEnteteEtCompteurFormatter::TNetXiMultiFichierAvecEnteteEtCompteurFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);
  uint16_t DonnerSignature() const override;
};

// The 64-byte parameters header of a main file, read without loading the base (zeros when it
// cannot be read).
class ILecteurBlocParametres {
 public:
  virtual void LireBlocParametres(uint8_t (&bloc)[64]) = 0;

 protected:
  ~ILecteurBlocParametres() = default;
};

class TKorFormatterFichierKor : public TNetFormatter, public ILecteurBlocParametres {
  KORVALE_CLASSE(TKorFormatterFichierKor, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);
  // The base's control file (it carries the base parameters).
  static bool EstFormatEcriture(TNetFichier& fichier);
  static uint32_t DonnerTailleEntete();

  TErreur* LireEntete() override;
  TErreur* EcrireEntete() override;
  // After the header, the parameters block against the base's record in memory.
  TErreur* VerifierDonnee(TCustomNetDonnee* donnee) override;
  int32_t LireVersion(TypeVersion& version) override;
  void LireBlocParametres(uint8_t (&bloc)[64]) override;
};

class TKorFormatterFichierKorAgrege : public TNetFormatter {
  KORVALE_CLASSE(TKorFormatterFichierKorAgrege, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  // Over a stream, for that base (both borrowed).
  TKorFormatterFichierKorAgrege(TFlux* flux, TNetBase* base) : TNetFormatter(flux), base_(base) {}
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);

  TErreur* LireEntete() override;
  TErreur* EcrireEntete() override;
  bool ResteDonneeALire() override { return donneesLues_++ == 0; }
  void LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) override;
  int32_t LireVersion(TypeVersion& version) override;
  // The header then the whole base; the error, or none.
  TResultat* EcrireFichierAgrege(IFenetreAttente* attente);
  TResultat* LireFichierAgrege(IFenetreAttente* attente);

 private:
  TNetBase* Base() const;
  TNetBase* base_ = nullptr;
  int32_t donneesLues_ = 0;
};

class TKorFormatterFichierKorAncien : public TNetFormatter, public ILecteurBlocParametres {
  KORVALE_CLASSE(TKorFormatterFichierKorAncien, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);

  TErreur* LireEntete() override;
  TErreur* EcrireEntete() override;
  // The parameters block, from offset 0, against the base's record in memory.
  TErreur* VerifierDonnee(TCustomNetDonnee* donnee) override;
  int32_t LireVersion(TypeVersion& version) override;
  void LireBlocParametres(uint8_t (&bloc)[64]) override;
};

class TKorFormatterKorValeAncienMonoFichier : public TNetFormatter, public ILecteurBlocParametres {
  KORVALE_CLASSE(TKorFormatterKorValeAncienMonoFichier, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);
  int32_t LireVersion(TypeVersion& version) override;
  void LireBlocParametres(uint8_t (&bloc)[64]) override;
};

class TKorFormatterTavisendAncien : public TNetFormatter {
  KORVALE_CLASSE(TKorFormatterTavisendAncien, TNetFormatter)
  using TNetFormatter::TNetFormatter;
  static bool EstFormatFichier(uint16_t signature, const std::string& extension, TFlux& flux);
  int32_t LireVersion(TypeVersion& version) override;
};

}  // namespace korvale
