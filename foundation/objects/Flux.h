#pragma once
// Byte streams: the stream object the formatters, tracers and files work on.
//
// TFlux is a positioned byte stream. Lire/Ecrire move the position by what they transferred and
// answer that count (short on end of data or failure, never negative); no operation throws
// except the file stream's constructor (EFOpenError / EFCreateError, from Exception.h).
// TFluxMemoire grows on writes past its end (the gap is zero-filled). TFluxFichier works on an
// open file descriptor. A stream is used by one thread at a time.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

// Open modes of TFluxFichier (Delphi's values; the share bits are accepted and ignored).
inline constexpr uint16_t fmCreate = 0xFF00;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

class TFlux {
 public:
  virtual ~TFlux() = default;
  TFlux() = default;
  TFlux(const TFlux&) = delete;
  TFlux& operator=(const TFlux&) = delete;

  virtual int32_t Lire(void* tampon, int32_t nombre) = 0;
  virtual int32_t Ecrire(const void* tampon, int32_t nombre) = 0;
  virtual int64_t Position() const = 0;
  virtual void DefinirPosition(int64_t position) = 0;  // clamped at 0
  virtual int64_t Taille() const = 0;
  virtual bool DefinirTaille(int64_t taille) = 0;
  // Bytes between the position and the end (0 when beyond).
  int64_t Restant() const {
    const int64_t r = Taille() - Position();
    return r > 0 ? r : 0;
  }
  // Copies `nombre` bytes from the source's position (nombre <= 0: the whole source from 0);
  // answers the number of bytes copied.
  int64_t CopierDepuis(TFlux& source, int64_t nombre);
  // Reads exactly `nombre` bytes at `position`, then puts the position back; answers whether
  // they were all read.
  bool LireA(int64_t position, void* tampon, int32_t nombre) {
    const int64_t avant = Position();
    DefinirPosition(position);
    const bool lu = Lire(tampon, nombre) == nombre;
    DefinirPosition(avant);
    return lu;
  }
};

class TFluxMemoire : public TFlux {
 public:
  TFluxMemoire() = default;
  explicit TFluxMemoire(std::string contenu) : donnees_(contenu.begin(), contenu.end()) {}
  int32_t Lire(void* tampon, int32_t nombre) override;
  int32_t Ecrire(const void* tampon, int32_t nombre) override;
  int64_t Position() const override { return position_; }
  void DefinirPosition(int64_t position) override { position_ = position < 0 ? 0 : position; }
  int64_t Taille() const override { return static_cast<int64_t>(donnees_.size()); }
  bool DefinirTaille(int64_t taille) override;
  void Vider() {
    donnees_.clear();
    position_ = 0;
  }
  const std::vector<uint8_t>& Donnees() const noexcept { return donnees_; }
  std::string Texte() const { return std::string(donnees_.begin(), donnees_.end()); }

 private:
  std::vector<uint8_t> donnees_;
  int64_t position_ = 0;
};

class TFluxFichier : public TFlux {
 public:
  // fmCreate creates (or truncates) the file; otherwise opens it in the access mode of the low
  // bits. Throws EFCreateError / EFOpenError with the file name when that fails.
  TFluxFichier(const std::string& nom, uint16_t mode);
  ~TFluxFichier() override;
  int32_t Lire(void* tampon, int32_t nombre) override;
  int32_t Ecrire(const void* tampon, int32_t nombre) override;
  int64_t Position() const override;
  void DefinirPosition(int64_t position) override;
  int64_t Taille() const override;
  bool DefinirTaille(int64_t taille) override;
  const std::string& Nom() const noexcept { return nom_; }
  // The open descriptor (for advisory locks); owned by the stream.
  int Descripteur() const noexcept { return fd_; }
  // Flushes the operating system's buffers to the disk; false when that fails.
  bool ViderTampons();

 private:
  int fd_ = -1;
  std::string nom_;
};

bool FichierExiste(const std::string& nom);

}  // namespace korvale
