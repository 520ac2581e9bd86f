// A large school's base through the server's own engine, against SQLite holding the same records.
//
// For each student count asked (arguments; 250 and 2500 by default), in a folder of its own:
//   made    the demonstration school of that size (programs/BaseDemonstration, "--demo" with
//           "--demo-eleves N") made through the domain's creation routines and saved whole: the
//           first start of the server's application;
//   save    the base saved in place (TMoteurRadirir::EnregistrerBase) while it is served, right
//           after it was read, each of its files first made longer by one byte on the disk, so
//           that none can be kept or patched in place: every file written whole;
//   one-grade save  the next save once one grade was changed through the domain's routine (its
//           assignment's statistics recomputed): only the files of the tables that changed are
//           written whole, the others get their new base identifier in place;
//   no-change save  the save right after it, nothing changed;
//   new-assignment save  the save after a new assignment of a class service with a grade for
//           each of its first 25 students (`CreerDevoirAvecServices`, `CreerNoteDEleve`), as
//           teachers enter them all term;
//   load    a start of the application on the saved base until it is in service (the base read,
//           converted and indexed, the users base opened);
// beside SQLite holding every record of every domain table (each table's memory records as
// blobs keyed by record number, no conversion: a lower bound of SQLite's work):
//   SQLite save  a new database file written in one transaction (its default journal and
//                synchronisation);
//   SQLite load  every row read back and inserted into an empty copy of its table (same keys).
// Beside the demonstration's schools (grades are their largest table), a school of another
// shape: the same 2,500 students ("--competences N" another size, "--sans-competences" none)
// with one assignment a service and about 400 competence evaluations a student, a million, its
// largest table. On each of the demonstration's schools, before the saves: the frame compression's table (each
// zlib level and libdeflate on frames of the base's files) and the frame codec on messages of
// the base's files against bare AES-128-CTR and MD5 ("--sans-codec" leaves it out, and so does
// "--chargements").
// Each save and load figure is the median of the repetitions ("--repetitions N", 5 by default)
// ("--sans-compression" leaves out the frame compression's table, the longest part of a run;
// "--base DIR" makes each school in DIR/N and keeps it, and a school already there is loaded
// as it stands; "--chargements" measures the loads only, each followed by SQLite's, so that
// two builds can be compared on one kept school, run after run)
// with their minimum and maximum; the last table gives SQLite's median over the base's (above 1:
// the base is faster) and the growth from the smallest school to the largest.
#include <fcntl.h>
#include <libdeflate.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bench/RapportRepetitions.h"
#include "database/xi/Xi.h"
#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/EcritureGroupee.h"
#include "foundation/text/ChaineUnicode.h"
#include "network/transport/CodecTrame.h"
#include "network/transport/VCLBufferDynamique.h"
#include "platform/BoucleEvenements.h"
#include "programs/BaseDemonstration.h"
#include "programs/DemarrageServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/LigneCommandeRadirir.h"
#include "server/MoteurRadirir.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

void VerifierGrandEtablissement(bool ok, const std::string& quoi) {
  if (!ok) {
    std::fprintf(stderr, "%s failed\n", quoi.c_str());
    std::exit(1);
  }
}

double Millisecondes(Horloge::time_point debut) {
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// The measures of a list of samples: median, minimum, maximum.
banc::TMesure Resumer(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return {n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

// The application's console: nothing is asked (the supervisor's password is in its file),
// what it writes is dropped unless it is an error.
class TConsoleBanc : public IConsoleApplication {
 public:
  bool EstInteractive() const override { return false; }
  bool LireSecret(const std::string&, std::string&) override { return false; }
  void Ecrire(const std::string&) override {}
  void Erreur(const std::string& t) override { std::cerr << t << "\n"; }
};

std::vector<std::string> Arguments(const fs::path& dossier, std::vector<std::string> plus = {}) {
  std::vector<std::string> a = {"korvale-bench", "--donnees", dossier.string() + "/", "--port", "0",
                                "--port-udp",    "0",         "--adresse",            "127.0.0.1"};
  a.insert(a.end(), plus.begin(), plus.end());
  return a;
}

// The processor time of the process so far (ms), every thread's.
double ProcesseurMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time of the calling thread so far (ms): on a shared machine it varies far less
// than the elapsed time of a computation that runs on one thread.
double ProcesseurThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One start of the application on `dossier`; `pendant` runs once it is in service. Answers the
// time from the start to the service (ms), and puts the processor time it took in `processeur`.
double Demarrer(const fs::path& dossier, std::vector<std::string> options, const std::function<std::string()>& remplir,
                const std::function<void(TApplicationRadirir&)>& pendant, double* processeur = nullptr) {
  TBoucleEvenements boucle;
  TConsoleBanc console;
  TApplicationRadirir app(Arguments(dossier, std::move(options)), &boucle, &console);
  if (remplir) app.RemplirBaseDemonstration = remplir;
  double jusquAuService = -1;
  const double processeurAuDebut = ProcesseurMs();
  const Horloge::time_point debut = Horloge::now();
  app.SurEnService = [&](TApplicationRadirir& a) {
    jusquAuService = Millisecondes(debut);
    if (processeur) *processeur = ProcesseurMs() - processeurAuDebut;
    if (pendant) pendant(a);
    a.Terminer();
  };
  VerifierGrandEtablissement(app.Executer() == 0, "start of the application in " + dossier.string());
  VerifierGrandEtablissement(jusquAuService >= 0, "service");
  return jusquAuService;
}

// The domain tables the base holds, with records.
std::vector<TTableDomaine*> TablesRemplies() {
  std::vector<TTableDomaine*> tables;
  for (TTableDomaine* t : TablesDomaineEnregistrees())
    if (t->Xi() != nullptr && t->Nombre() > 0) tables.push_back(t);
  return tables;
}

uint64_t NombreArticles(const std::vector<TTableDomaine*>& tables) {
  uint64_t n = 0;
  for (const TTableDomaine* t : tables) n += t->Nombre();
  return n;
}

void ExecuterSql(sqlite3* db, const char* sql) {
  VerifierGrandEtablissement(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
}

// Every record of the tables into a new SQLite file, one table each, in one transaction.
void SauverSqlite(const fs::path& chemin, const std::vector<TTableDomaine*>& tables) {
  fs::remove(chemin);
  sqlite3* db = nullptr;
  VerifierGrandEtablissement(sqlite3_open(chemin.c_str(), &db) == SQLITE_OK, "sqlite open");
  ExecuterSql(db, "BEGIN");
  for (size_t i = 0; i < tables.size(); ++i) {
    const std::string nom = "t" + std::to_string(i);
    ExecuterSql(db, ("CREATE TABLE " + nom + "(num INTEGER PRIMARY KEY, article BLOB)").c_str());
    sqlite3_stmt* s = nullptr;
    VerifierGrandEtablissement(
        sqlite3_prepare_v2(db, ("INSERT INTO " + nom + " VALUES (?, ?)").c_str(), -1, &s, nullptr) == SQLITE_OK,
        "sqlite prepare");
    PXi xi = tables[i]->Xi();
    const int taille = DonnerTailleDeclareeArticleXi(xi);
    TParcoursXi p;
    const uint8_t* adresse = nullptr;
    for (CommencerParcoursXi(p, xi, 0); ParcoursSuivantAdresseXi(p, adresse);) {
      sqlite3_bind_int64(s, 1, p.numero);
      sqlite3_bind_blob(s, 2, adresse, taille, SQLITE_STATIC);
      VerifierGrandEtablissement(sqlite3_step(s) == SQLITE_DONE, "sqlite insert");
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
  ExecuterSql(db, "COMMIT");
  sqlite3_close(db);
}

// An empty table with the keys of the table's Xi (a copy emptied).
PXi CopieVide(PXi source) {
  PXi copie = nullptr;
  DupliquerXi(source, copie);
  for (uint32_t n = DonnerArticleALaPositionXi(copie, 1, 0); n != 0; n = DonnerArticleALaPositionXi(copie, 1, 0))
    SupprimerArticleXi(copie, n);
  return copie;
}

// Every row read back into an empty copy of its table; answers the time (ms) of the read and
// the insertions, the copies made and freed outside it.
double ChargerSqlite(const fs::path& chemin, const std::vector<TTableDomaine*>& tables) {
  std::vector<PXi> copies;
  for (TTableDomaine* t : tables) copies.push_back(CopieVide(t->Xi()));
  const Horloge::time_point debut = Horloge::now();
  sqlite3* db = nullptr;
  VerifierGrandEtablissement(sqlite3_open(chemin.c_str(), &db) == SQLITE_OK, "sqlite open");
  for (size_t i = 0; i < tables.size(); ++i) {
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT article FROM t" + std::to_string(i) + " ORDER BY num";
    VerifierGrandEtablissement(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK, "sqlite prepare");
    while (sqlite3_step(s) == SQLITE_ROW) VerifierGrandEtablissement(AjouterDepuisXi(copies[i], sqlite3_column_blob(s, 0)) != 0, "insert");
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  const double ms = Millisecondes(debut);
  for (size_t i = 0; i < tables.size(); ++i) {
    VerifierGrandEtablissement(DonnerNombreArticlesXi(copies[i]) == tables[i]->Nombre(), "records read back");
    DetruireXi(copies[i]);
  }
  return ms;
}

// Each file of the base in `dossier` (named after its main ".KOR" file, "_ancien" copies aside)
// one byte longer, on the disk before the save begins (its flushes are not the save's): the
// next save finds none as it left it and writes each whole.
void AllongerFichiersBase(const fs::path& dossier) {
  std::string base;
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.path().extension() == ".KOR" && !f.path().stem().string().ends_with("_ancien")) base = f.path().stem().string();
  VerifierGrandEtablissement(!base.empty(), "the base's main file");
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.is_regular_file() && f.path().stem() == base && f.path().extension() != ".journal") {
      const int fd = ::open(f.path().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      VerifierGrandEtablissement(fd >= 0 && ::write(fd, "", 1) == 1 && ::fsync(fd) == 0, "a base file lengthened");
      ::close(fd);
    }
}

uint64_t OctetsDossier(const fs::path& dossier) {
  uint64_t n = 0;
  for (const auto& f : fs::recursive_directory_iterator(dossier))
    if (f.is_regular_file() && f.path().extension() != ".db") n += f.file_size();
  return n;
}

// ---- The frame codec's compression on a real base stream ----
// The base's files one after the other (what a client is sent of the base at login), cut in
// frames of `taille` bytes; each frame deflated alone as the frame codec does (one kept stream,
// reset per frame) at zlib level `niveau`. Answers the time (ms); `octets` the compressed total.
double Deflater(const std::vector<uint8_t>& flux, size_t taille, int niveau, uint64_t& octets) {
  z_stream z{};
  VerifierGrandEtablissement(deflateInit(&z, niveau) == Z_OK, "deflateInit");
  std::vector<uint8_t> sortie(deflateBound(&z, uLong(taille)));
  octets = 0;
  const Horloge::time_point debut = Horloge::now();
  for (size_t i = 0; i < flux.size(); i += taille) {
    const size_t n = std::min(taille, flux.size() - i);
    deflateReset(&z);
    z.next_in = const_cast<Bytef*>(flux.data() + i);
    z.avail_in = uInt(n);
    z.next_out = sortie.data();
    z.avail_out = uInt(sortie.size());
    VerifierGrandEtablissement(deflate(&z, Z_FINISH) == Z_STREAM_END, "deflate");
    octets += z.total_out;
  }
  const double ms = Millisecondes(debut);
  deflateEnd(&z);
  return ms;
}

// The same frames each compressed alone by libdeflate at `niveau` (the frame codec's
// compressor at level 1), a zlib stream as zlib's.
double DeflaterLibdeflate(const std::vector<uint8_t>& flux, size_t taille, int niveau, uint64_t& octets) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(niveau);
  VerifierGrandEtablissement(c != nullptr, "libdeflate_alloc_compressor");
  std::vector<uint8_t> sortie(libdeflate_zlib_compress_bound(c, taille));
  octets = 0;
  const Horloge::time_point debut = Horloge::now();
  for (size_t i = 0; i < flux.size(); i += taille) {
    const size_t n = std::min(taille, flux.size() - i);
    const size_t ecrits = libdeflate_zlib_compress(c, flux.data() + i, n, sortie.data(), sortie.size());
    VerifierGrandEtablissement(ecrits != 0, "libdeflate_zlib_compress");
    octets += ecrits;
  }
  const double ms = Millisecondes(debut);
  libdeflate_free_compressor(c);
  return ms;
}

// The same frames through a bare AES-128-CTR encryption with the MD5 digest of each (the
// cipher's own work, the floor of a frame's cost); with `retour`, each also deciphered and its
// plain text digested again, as the receiving side does. Answers the time (ms), or the calling
// thread's processor time with `processeur`.
double ChiffrerMd5(const std::vector<uint8_t>& flux, size_t taille, bool retour = false, bool processeur = false) {
  const unsigned char cle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, iv[16] = {};
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  EVP_EncryptInit_ex2(ctx, aes, cle, iv, nullptr);
  std::vector<uint8_t> sortie(taille + 16), clair(taille + 16);
  unsigned char condense[EVP_MAX_MD_SIZE];
  unsigned int lu = 0;
  const double processeurAuDebut = ProcesseurThreadMs();
  const Horloge::time_point debut = Horloge::now();
  for (size_t i = 0; i < flux.size(); i += taille) {
    const size_t n = std::min(taille, flux.size() - i);
    int k = 0;
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, sortie.data(), &k, flux.data() + i, int(n));
    EVP_DigestInit_ex2(md, md5, nullptr);
    EVP_DigestUpdate(md, flux.data() + i, n);
    EVP_DigestFinal_ex(md, condense, &lu);
    if (!retour) continue;
    EVP_EncryptInit_ex2(ctx, nullptr, nullptr, iv, nullptr);
    EVP_EncryptUpdate(ctx, clair.data(), &k, sortie.data(), int(n));
    EVP_DigestInit_ex2(md, md5, nullptr);
    EVP_DigestUpdate(md, clair.data(), n);
    EVP_DigestFinal_ex(md, condense, &lu);
  }
  const double ms = processeur ? ProcesseurThreadMs() - processeurAuDebut : Millisecondes(debut);
  EVP_MD_CTX_free(md);
  EVP_CIPHER_CTX_free(ctx);
  EVP_MD_free(md5);
  EVP_CIPHER_free(aes);
  return ms;
}

// The base's files one after the other ("Korvale.*", the main base's).
std::vector<uint8_t> LireFichiersBase(const fs::path& dossier) {
  std::vector<uint8_t> flux;
  std::vector<fs::path> fichiers;
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.is_regular_file() && f.path().stem() == "Korvale") fichiers.push_back(f.path());
  std::sort(fichiers.begin(), fichiers.end());
  for (const fs::path& f : fichiers) {
    std::ifstream e(f, std::ios::binary);
    flux.insert(flux.end(), std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  }
  return flux;
}

// The frame codec's receiving side: counts the data of the messages it is handed.
class TRecepteurBanc : public IRecepteurTrames {
 public:
  uint64_t Octets = 0;
  bool EstActif() const override { return true; }
  bool TraiterOrdreReseau(std::string_view, const TypeDestination&, uint32_t longueur, const uint8_t*,
                          uint32_t) override {
    Octets += longueur;
    return true;
  }
};

// The frame codec on the base's files cut in messages of `taille` bytes: each encoded (deflated),
// enciphered (mode 2), then read back, deciphered, checked and inflated by a second codec, as
// one connection's two ends do. Answers the calling thread's processor time (ms).
double CoderTrames(const std::vector<uint8_t>& flux, size_t taille) {
  TCodecTrame envoi, lecture;
  ReglageChiffrement reglage;
  reglage.mode = 2;
  reglage.AffecterCle("#SPR|cle de connexion#");
  auto buffer = IPtr<TBufferDynamique>::Adopter(TBufferDynamique::Creer());
  std::vector<uint8_t> trame, copie;
  TRecepteurBanc recepteur;
  const double debut = ProcesseurThreadMs();
  for (size_t i = 0; i < flux.size(); i += taille) {
    const uint32_t n = uint32_t(std::min(taille, flux.size() - i));
    VerifierGrandEtablissement(envoi.EncoderMessage(0x70001, {1, 2}, flux.data() + i, n, trame), "frame encoded");
    const std::span<const uint8_t> chiffree = envoi.ChiffrerTrame(trame, reglage, copie);
    buffer->Ajouter(chiffree.data(), uint32_t(chiffree.size()));
    VerifierGrandEtablissement(lecture.LireTrames(recepteur, *buffer, "127.0.0.1", reglage, nullptr) == 1,
                               "frame read back");
  }
  const double ms = ProcesseurThreadMs() - debut;
  VerifierGrandEtablissement(recepteur.Octets == flux.size(), "every message read back");
  return ms;
}

// The codec beside bare AES-128-CTR and MD5 both ways on the same messages of the base's files
// (processor time, median of `repetitions`): at most 8 MB of them, the base's first bytes.
void MesurerCodec(const fs::path& dossier, int repetitions) {
  std::vector<uint8_t> flux = LireFichiersBase(dossier);
  flux.resize(std::min<size_t>(flux.size(), 8u << 20));
  std::printf("\nFrame codec on the base's files (%.1f MB), encode + encipher + decipher + decode per message, against\n"
              "bare AES-128-CTR + MD5 both ways: processor time (ms), median [min-max] of %d\n",
              double(flux.size()) / 1e6, repetitions);
  std::printf("%9s %24s %24s %7s\n", "message", "codec", "AES+MD5", "ratio");
  for (size_t taille : {size_t(64), size_t(256), size_t(1024), size_t(4096), size_t(64 * 1024), size_t(1024 * 1024)}) {
    std::vector<double> codec, aes;
    for (int r = 0; r < repetitions; ++r) {
      codec.push_back(CoderTrames(flux, taille));
      aes.push_back(ChiffrerMd5(flux, taille, true, true));
    }
    const banc::TMesure c = Resumer(codec), a = Resumer(aes);
    std::printf("%9zu %s %s %7.2f\n", taille, banc::FormaterMesure(c).c_str(), banc::FormaterMesure(a).c_str(),
                c.Mediane / a.Mediane);
  }
  std::fflush(stdout);
}

// Each zlib level on the base's files (median of `repetitions`), beside AES+MD5 on the same
// frames and zlib's default level.
void MesurerCompression(const fs::path& dossier, int repetitions) {
  const std::vector<uint8_t> flux = LireFichiersBase(dossier);
  std::printf("\nFrame compression of the base's files (%.1f MB): time (ms), median [min-max] of %d; size and time\n"
              "over zlib's default level's, time over AES-128-CTR+MD5 of the same frames; \"ld\": libdeflate\n",
              flux.size() / 1e6, repetitions);
  std::printf("%9s %7s %24s %10s %9s %9s %24s\n", "frame", "level", "deflate", "size", "/default", "/AES+MD5",
              "AES+MD5");
  for (size_t taille : {size_t(1024), size_t(4 * 1024), size_t(64 * 1024), size_t(1024 * 1024)}) {
    std::vector<double> aes;
    for (int r = 0; r < repetitions; ++r) aes.push_back(ChiffrerMd5(flux, taille));
    const banc::TMesure a = Resumer(aes);
    double defautMs = 0;
    uint64_t defautOctets = 0;
    // zlib's levels, then libdeflate's (the frame codec's compressor at level 1).
    const struct {
      const char* Nom;
      bool Libdeflate;
      int Niveau;
    } COMPRESSEURS[] = {{"6 (def)", false, Z_DEFAULT_COMPRESSION},
                        {"1", false, 1},
                        {"2", false, 2},
                        {"3", false, 3},
                        {"4", false, 4},
                        {"ld 1", true, 1},
                        {"ld 6", true, 6}};
    for (const auto& c : COMPRESSEURS) {
      std::vector<double> temps;
      uint64_t octets = 0;
      for (int r = 0; r < repetitions; ++r)
        temps.push_back(c.Libdeflate ? DeflaterLibdeflate(flux, taille, c.Niveau, octets)
                                     : Deflater(flux, taille, c.Niveau, octets));
      const banc::TMesure m = Resumer(temps);
      if (!c.Libdeflate && c.Niveau == Z_DEFAULT_COMPRESSION) defautMs = m.Mediane, defautOctets = octets;
      std::printf("%9zu %7s %s %10llu %4.2f/%4.2f %9.2f %s\n", taille, c.Nom,
                  banc::FormaterMesure(m).c_str(), static_cast<unsigned long long>(octets),
                  double(octets) / double(defautOctets), m.Mediane / defautMs, m.Mediane / a.Mediane,
                  banc::FormaterMesure(a).c_str());
    }
  }
  std::fflush(stdout);
}

// One grade changed as a teacher's entry changes it (the assignment's statistics recomputed):
// the first grade of the table with a value, moved between 12.00 and 13.00.
void ChangerUneNote() {
  bool fait = false;
  ParcourirNotesDEleve([&] {
    const TNote note = TNote(NoteDEleveCourante().Note);
    if (note >= 0xFFF9) return false;
    fait = ModifierValeurNoteDEleve(note == 0x0C00 ? TNote(0x0D00) : TNote(0x0C00), true);
    return true;
  });
  VerifierGrandEtablissement(fait, "one grade changed");
}

// The shape of a school measured: the demonstration's (grades are its largest table), or one
// whose largest table is the students' competence evaluations.
enum class TForme { Notes, Competences };

// Competences of the evaluated school: one pillar of 10 domains of 8 items, every student
// evaluated on each item in each of five periods (about 400 evaluations a student, a teacher
// each), the grades cut down to one assignment a service. Answers the evaluations made.
constexpr uint32_t kDomainesBanc = 10, kItemsParDomaine = 8, kPeriodesEvaluees = 5;

uint64_t CreerEvaluationsCompetences() {
  VerifierGrandEtablissement(CreerPilierDeCompetence("Comp\xE9tences du banc", "BANC"), "pillar");
  const uint32_t pilier = TablePilierDeCompetence().NumeroCourant();
  std::vector<uint32_t> items;
  for (uint32_t e = 0; e < kDomainesBanc; ++e) {
    TArticleElementPilierDeCompetence element{};
    element.Parent = pilier;
    element.Ordre = int32_t(e + 1);
    element.Libelle = CreerChaineTexteLong("Domaine " + std::to_string(e + 1));
    VerifierGrandEtablissement(CreerElementPilierDeCompetenceSurModele(element), "domain of the pillar");
    const uint32_t domaine = TableElementPilierDeCompetence().NumeroCourant();
    for (uint32_t c = 0; c < kItemsParDomaine; ++c) {
      TArticleCompetence competence{};
      competence.Parent = domaine;
      competence.Ordre = int32_t(c + 1);
      competence.Libelle = CreerChaineTexteLong("Item " + std::to_string(e + 1) + "." + std::to_string(c + 1));
      VerifierGrandEtablissement(CreerCompetenceSurModele(competence), "competence");
      items.push_back(TableCompetence().NumeroCourant());
    }
  }
  std::vector<uint32_t> professeurs;
  ParcourirTousLesServices([&] {
    if (ServiceCourant().Professeur != 0) professeurs.push_back(ServiceCourant().Professeur);
    return false;
  });
  VerifierGrandEtablissement(!professeurs.empty(), "teachers of the services");
  std::vector<uint32_t> classes;
  ParcourirClassesVisiblesNonHistoriques([&] { return classes.push_back(TableClasse().NumeroCourant()), false; });
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  uint64_t evaluations = 0;
  for (uint32_t classe : classes) {
    if (!TRelationClassePilierDeCompetence::Existe(classe, pilier)) CreerRelationClassePilierDeCompetence(classe, pilier);
    const std::vector<uint32_t> eleves = ListerElevesDontDerniereClasseEst(classe);
    for (size_t i = 0; i < eleves.size(); ++i) {
      CreerRelationElevePilierDeCompetence(eleves[i], pilier, 0);
      for (size_t c = 0; c < items.size(); ++c)
        for (uint32_t periode = 1; periode <= kPeriodesEvaluees; ++periode) {
          const uint8_t valeur = uint8_t((i + c + periode) % 3 == 0 ? TEC_NonAcquis : TEC_Acquis);
          VerifierGrandEtablissement(
              CreerRelationEleveCompetence(eleves[i], items[c], periode, valeur, debut + 20 + 30 * periode + double(c % 7),
                                           professeurs[(i + c) % professeurs.size()]),
              "competence evaluation");
          ++evaluations;
        }
    }
  }
  return evaluations;
}

struct TMesuresEcole {
  uint32_t Eleves = 0;
  TForme Forme = TForme::Notes;
  uint64_t Evaluations = 0;  // competence evaluations made (the evaluated school)
  TContenuBase Contenu;
  uint64_t Articles = 0;
  uint64_t Octets = 0;
  double Creation = 0;  // ms
  banc::TMesure Sauver, Charger, SauverSqlite, ChargerSqlite;
  banc::TMesure SauverUneNote;  // the save after one changed grade
  banc::TMesure SauverSansChangement;  // the save right after it
  banc::TMesure SauverNouveauDevoir;   // the save after a new assignment and its grades
  uint32_t NotesNouveauDevoir = 0;     // the grades of that assignment
  uint32_t Classes = 0;
  banc::TMesure MoyenneClasse;   // one class's general average over the first period (ms)
  banc::TMesure Trimestre;       // every class's, one after the other (ms)
  banc::TMesure ParcoursClasse;  // a walk of one class's students in name order (µs)
  banc::TMesure MoyenneClasseProcesseur, TrimestreProcesseur;  // the same two, processor time (ms)
  uint64_t EmpreinteMoyennes = 0;
};

// "2500", or "2500 comp" for the school whose largest table is the competence evaluations.
std::string Libelle(const TMesuresEcole& r) {
  return std::to_string(r.Eleves) + (r.Forme == TForme::Competences ? " comp" : "");
}

// The general averages of every class over the first period, each timed (`parClasse`, ms; and its
// processor time, `processeurClasse`); answers the time of them all (ms; their processor time in
// `processeur`) and folds each class's three grade words into `empreinte` (the same figures give
// the same print from one build to the next).
double MesurerMoyennesClasses(std::vector<double>& parClasse, std::vector<double>& processeurClasse,
                              double& processeur, uint64_t& empreinte) {
  std::vector<uint32_t> classes;
  ParcourirClassesVisiblesNonHistoriques([&] { return classes.push_back(TableClasse().NumeroCourant()), false; });
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(2, 1);
  empreinte = 14695981039346656037ull;
  const double processeurAuDebut = ProcesseurThreadMs();
  const Horloge::time_point debut = Horloge::now();
  for (uint32_t classe : classes) {
    const double p = ProcesseurThreadMs();
    const Horloge::time_point t = Horloge::now();
    TMoyennes m;
    TableClasse().SurReference(classe, [&] { return m = CalculerMoyennesGeneralesClasse(0, 0), true; });
    parClasse.push_back(Millisecondes(t));
    processeurClasse.push_back(ProcesseurThreadMs() - p);
    for (uint32_t mot : {m.Brute, m.Ponderee, m.Harmonisee}) empreinte = (empreinte ^ mot) * 1099511628211ull;
  }
  processeur = ProcesseurThreadMs() - processeurAuDebut;
  return Millisecondes(debut);
}

// A walk of each class's students of the year in name order, each timed (µs).
void MesurerParcoursClasses(std::vector<double>& parClasse) {
  std::vector<uint32_t> classes;
  ParcourirClassesVisiblesNonHistoriques([&] { return classes.push_back(TableClasse().NumeroCourant()), false; });
  for (uint32_t classe : classes) {
    uint32_t vus = 0;
    const Horloge::time_point t = Horloge::now();
    ParcourirElevesDeClasseParOrdre(classe, 0, 1e18, [&] { return ++vus, false; });
    parClasse.push_back(Millisecondes(t) * 1e3);
    VerifierGrandEtablissement(vus > 0, "students of a class");
  }
}

// What a run measures: everything, or the loads only (each beside SQLite's, one after the other).
struct TOptionsMesure {
  int Repetitions = 5;
  bool Compression = true;
  bool Codec = true;
  bool ChargementsSeuls = false;
};

TMesuresEcole Mesurer(const fs::path& racine, uint32_t eleves, TForme forme, const TOptionsMesure& options) {
  const int repetitions = options.Repetitions;
  TMesuresEcole r;
  r.Eleves = eleves;
  r.Forme = forme;
  const fs::path dossier = racine / ((forme == TForme::Competences ? "competences-" : "") + std::to_string(eleves));
  const bool existante = fs::exists(dossier / "motdepasse-superviseur");
  fs::create_directories(dossier);
  std::ofstream(dossier / "motdepasse-superviseur") << "motdepasse1\n";
  TTailleDemonstration taille = TailleDemonstration(eleves);
  if (forme == TForme::Competences) taille.DevoirsParService = 1;
  const Horloge::time_point debut = Horloge::now();
  // A kept folder's school (--base) is loaded as it stands.
  if (!existante)
    Demarrer(dossier, {"--demo"},
             [&] {
               const TContenuBase contenu = RemplirBaseDemonstration(taille);
               if (forme == TForme::Competences) r.Evaluations = CreerEvaluationsCompetences();
               return DecrireContenuBase(contenu);
             },
             [&](TApplicationRadirir&) { r.Contenu = CompterContenuBase(); });
  r.Creation = Millisecondes(debut);
  r.Octets = OctetsDossier(dossier);
  if (options.Compression && forme == TForme::Notes) MesurerCompression(dossier, repetitions);
  if (options.Codec && !options.ChargementsSeuls && forme == TForme::Notes)
    MesurerCodec(dossier, repetitions);
  std::vector<double> sauver, sauverUneNote, sauverSansChangement, sauverNouveauDevoir, charger, sauverSqlite,
      chargerSqlite;
  std::vector<double> processeur;
  for (int i = 0; options.ChargementsSeuls && i < repetitions; ++i) {
    double p = 0;
    charger.push_back(Demarrer(
        dossier, {}, nullptr,
        [&](TApplicationRadirir&) {
          const std::vector<TTableDomaine*> tables = TablesRemplies();
          r.Articles = NombreArticles(tables);
          if (!fs::exists(dossier / "meme.db")) SauverSqlite(dossier / "meme.db", tables);
          chargerSqlite.push_back(ChargerSqlite(dossier / "meme.db", tables));
        },
        &p));
    processeur.push_back(p);
  }
  if (options.ChargementsSeuls) {
    // On a shared machine the processor time of a load varies less than its duration.
    std::printf("%u students: load's processor time (ms), median [min-max] of %d: %s\n", eleves, repetitions,
                banc::FormaterMesure(Resumer(processeur)).c_str());
  }
  for (int i = 0; !options.ChargementsSeuls && i < repetitions; ++i) {
    charger.push_back(Demarrer(dossier, {}, nullptr, [&](TApplicationRadirir& a) {
      // While the base is served, each start: its first save (every file written), SQLite's
      // with the same records, then a save after one changed grade.
      const std::vector<TTableDomaine*> tables = TablesRemplies();
      AllongerFichiersBase(dossier);
      Horloge::time_point t = Horloge::now();
      VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save");
      sauver.push_back(Millisecondes(t));
      // The space of the files a save replaced is released after it, on a thread of its own:
      // each measure starts once it is, so that it does not weigh on the next one.
      TEcritureGroupee::AttendreLiberations();
      t = Horloge::now();
      SauverSqlite(dossier / "meme.db", tables);
      sauverSqlite.push_back(Millisecondes(t));
      chargerSqlite.push_back(ChargerSqlite(dossier / "meme.db", tables));
      // A save that makes the "_ancien" copies those of a save like any other (the full save
      // kept the lengthened files): the next ones measure a base saved as it runs.
      VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save after the full one");
      TEcritureGroupee::AttendreLiberations();
      ChangerUneNote();
      t = Horloge::now();
      VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save after one grade");
      sauverUneNote.push_back(Millisecondes(t));
      TEcritureGroupee::AttendreLiberations();
      t = Horloge::now();
      VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save with no change");
      sauverSansChangement.push_back(Millisecondes(t));
      TEcritureGroupee::AttendreLiberations();
      // A new assignment with a grade for each of a class's students, then the save: after the
      // first run's averages, which it would change. The assignment and its grades then go
      // again (saved, not measured), so that a kept school (--base) keeps its averages.
      const auto sauverApresNouveauDevoir = [&] {
        // As a teacher enters one all term: a grade for each of a class's first 25 students.
        const uint32_t devoir = CreerDevoirPremierServiceDeClasse(ParametresBase().DebutAnneeScolaire + 15 + i % 40, 25,
                                                                  uint32_t(i), r.NotesNouveauDevoir);
        VerifierGrandEtablissement(devoir != 0, "a new assignment");
        const Horloge::time_point n = Horloge::now();
        VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save after a new assignment");
        sauverNouveauDevoir.push_back(Millisecondes(n));
        TEcritureGroupee::AttendreLiberations();
        // (A walk step: it answers false.)
        TableDevoir().SurReference(devoir, [] { return SupprimerDevoirEtNotes(); });
        VerifierGrandEtablissement(!TableDevoir().Existe(devoir), "the new assignment deleted");
        VerifierGrandEtablissement(a.Moteur()->EnregistrerBase(), "save after the new assignment went");
        TEcritureGroupee::AttendreLiberations();
      };
      if (i != 0) return sauverApresNouveauDevoir();
      r.Articles = NombreArticles(tables);
      std::vector<double> parClasse, trimestre, parcours, processeurClasse, processeurTrimestre;
      for (int j = 0; j < repetitions; ++j) {
        double processeurMoyennes = 0;
        trimestre.push_back(MesurerMoyennesClasses(parClasse, processeurClasse, processeurMoyennes, r.EmpreinteMoyennes));
        processeurTrimestre.push_back(processeurMoyennes);
        MesurerParcoursClasses(parcours);
      }
      r.Classes = uint32_t(parClasse.size() / size_t(repetitions));
      r.MoyenneClasse = Resumer(parClasse);
      r.Trimestre = Resumer(trimestre);
      r.ParcoursClasse = Resumer(parcours);
      r.MoyenneClasseProcesseur = Resumer(processeurClasse);
      r.TrimestreProcesseur = Resumer(processeurTrimestre);
      sauverApresNouveauDevoir();
    }));
  }
  r.Sauver = Resumer(sauver);
  r.SauverUneNote = Resumer(sauverUneNote);
  r.SauverSansChangement = Resumer(sauverSansChangement);
  r.SauverNouveauDevoir = Resumer(sauverNouveauDevoir);
  r.Charger = Resumer(charger);
  r.SauverSqlite = Resumer(sauverSqlite);
  r.ChargerSqlite = Resumer(chargerSqlite);
  std::printf("%s students: %s; %llu records (%llu competence evaluations made), %.1f MB of base files; made and "
              "saved in %.1f s\n",
              Libelle(r).c_str(), PageDeCodeVersUTF8(DecrireContenuBase(r.Contenu), 1252).c_str(),
              static_cast<unsigned long long>(r.Articles), static_cast<unsigned long long>(r.Evaluations), r.Octets / 1e6,
              r.Creation / 1e3);
  std::fflush(stdout);
  return r;
}

}  // namespace
}  // namespace korvale

int main(int argc, char** argv) {
  using namespace korvale;
  std::vector<std::pair<uint32_t, TForme>> tailles;
  bool competences = true;
  TOptionsMesure options;
  std::string base;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--repetitions" && i + 1 < argc) {
      options.Repetitions = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--sans-compression") {
      options.Compression = false;
    } else if (a == "--sans-codec") {
      options.Codec = false;
    } else if (a == "--chargements") {
      options.ChargementsSeuls = true;
    } else if (a == "--base" && i + 1 < argc) {
      base = argv[++i];
    } else if (a.rfind("--benchmark_repetitions=", 0) == 0) {
      options.Repetitions = std::max(1, std::atoi(a.c_str() + a.find('=') + 1));
    } else if (a == "--sans-competences") {
      competences = false;
    } else if (a == "--competences" && i + 1 < argc && LireElevesDemonstration(argv[i + 1])) {
      tailles.push_back({*LireElevesDemonstration(argv[++i]), TForme::Competences});
    } else if (const std::optional<uint32_t> n = LireElevesDemonstration(a)) {
      tailles.push_back({*n, TForme::Notes});
    } else if (a.rfind("--benchmark_", 0) != 0) {
      std::fprintf(stderr,
                   "usage: %s [--repetitions N] [--sans-compression] [--sans-codec] [--chargements] [--base DIR] "
                   "[--competences STUDENTS] [--sans-competences] [students ...] (25 to 10000)\n",
                   argv[0]);
      return 2;
    }
  }
  if (tailles.empty()) {
    tailles = {{250, TForme::Notes}, {2500, TForme::Notes}};
    if (competences) tailles.push_back({2500, TForme::Competences});
  }
  std::string modele = (fs::temp_directory_path() / "korvale-grand-XXXXXX").string();
  if (base.empty()) VerifierGrandEtablissement(mkdtemp(modele.data()) != nullptr, "temporary folder");
  const fs::path racine = base.empty() ? fs::path(modele) : fs::absolute(base);
  VerifierGrandEtablissement(DemarrerUnitesServeur(Arguments(racine), std::cerr), "start-up of the units");

  std::vector<TMesuresEcole> resultats;
  for (const auto& [n, forme] : tailles) resultats.push_back(Mesurer(racine, n, forme, options));
  if (base.empty()) fs::remove_all(racine);
  const int repetitions = options.Repetitions;

  std::printf("\nLarge school: time (ms), median [min-max] of %d repetitions; SQLite's median over the base's\n",
              repetitions);
  std::printf("%10s %9s %8s %24s %24s %7s %24s %24s %7s\n", "students", "records", "MB", "save", "SQLite save", "ratio",
              "load", "SQLite load", "ratio");
  for (const TMesuresEcole& r : resultats)
    std::printf("%10s %9llu %8.1f %s %s %7.2f %s %s %7.2f\n", Libelle(r).c_str(), static_cast<unsigned long long>(r.Articles),
                r.Octets / 1e6, banc::FormaterMesure(r.Sauver).c_str(), banc::FormaterMesure(r.SauverSqlite).c_str(),
                r.SauverSqlite.Mediane / r.Sauver.Mediane, banc::FormaterMesure(r.Charger).c_str(),
                banc::FormaterMesure(r.ChargerSqlite).c_str(), r.ChargerSqlite.Mediane / r.Charger.Mediane);
  std::printf("\nAverages and walks over the classes, median [min-max]: one class's general average over the first\n"
              "period (ms), every class's one after the other (ms), a walk of one class's students in name order (us)\n");
  std::printf("%10s %7s %24s %24s %24s %18s\n", "students", "classes", "class average", "term", "class walk", "print");
  for (const TMesuresEcole& r : resultats)
    std::printf("%10s %7u %s %s %s %18llx\n", Libelle(r).c_str(), r.Classes, banc::FormaterMesure(r.MoyenneClasse).c_str(),
                banc::FormaterMesure(r.Trimestre).c_str(), banc::FormaterMesure(r.ParcoursClasse).c_str(),
                static_cast<unsigned long long>(r.EmpreinteMoyennes));
  std::printf("The same averages' processor time (ms), median [min-max]\n");
  std::printf("%10s %7s %24s %24s\n", "students", "classes", "class average", "term");
  for (const TMesuresEcole& r : resultats)
    std::printf("%10s %7u %s %s\n", Libelle(r).c_str(), r.Classes, banc::FormaterMesure(r.MoyenneClasseProcesseur).c_str(),
                banc::FormaterMesure(r.TrimestreProcesseur).c_str());
  std::printf("\nSave after one changed grade, the next with no change and the save after a new assignment with\n"
              "a grade per student (ms), median [min-max], and each over the full save of the same run\n");
  std::printf("%10s %24s %24s %7s %24s %7s %24s %7s %6s\n", "students", "full save", "one-grade save", "ratio",
              "no-change save", "ratio", "new-assignment save", "ratio", "grades");
  for (const TMesuresEcole& r : resultats)
    std::printf("%10s %s %s %7.3f %s %7.3f %s %7.3f %6u\n", Libelle(r).c_str(), banc::FormaterMesure(r.Sauver).c_str(),
                banc::FormaterMesure(r.SauverUneNote).c_str(), r.SauverUneNote.Mediane / r.Sauver.Mediane,
                banc::FormaterMesure(r.SauverSansChangement).c_str(), r.SauverSansChangement.Mediane / r.Sauver.Mediane,
                banc::FormaterMesure(r.SauverNouveauDevoir).c_str(), r.SauverNouveauDevoir.Mediane / r.Sauver.Mediane,
                r.NotesNouveauDevoir);
  std::vector<const TMesuresEcole*> notes;
  for (const TMesuresEcole& r : resultats)
    if (r.Forme == TForme::Notes) notes.push_back(&r);
  if (notes.size() >= 2) {
    const TMesuresEcole &a = *notes.front(), &b = *notes.back();
    std::printf("\nGrowth from %u to %u students: records x%.2f, made x%.2f, save x%.2f, load x%.2f\n", a.Eleves,
                b.Eleves, double(b.Articles) / double(a.Articles), b.Creation / a.Creation,
                b.Sauver.Mediane / a.Sauver.Mediane, b.Charger.Mediane / a.Charger.Mediane);
  }
  return 0;
}
