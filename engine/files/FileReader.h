/*
 * Declares an abstract interface through which a caller opens a file by name, then takes its whole
 * data block or reads pieces from a position Seek moves.
 */
#pragma once
// The reader of one data file, read whole into memory.
#include <cstdint>
#include <string>

class FileReader {
 public:
  virtual int Open(const std::string& name) = 0;
  virtual std::string GetName() = 0;
  virtual std::string GetFileName() = 0;
  virtual std::string GetExtension() = 0;
  virtual uint8_t* GetData() = 0;
  virtual uint32_t GetSize() = 0;
  virtual void Close() = 0;
  virtual bool Read(void* buffer, uint32_t count, uint32_t* got) = 0;
  virtual uint32_t Seek(int32_t offset, uint32_t origin) = 0;
  virtual ~FileReader() = default;
};
