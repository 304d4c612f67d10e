#pragma once

#include "script/slarray.h"
#include "script/sldictionary.h"

namespace strovia {

// A value set shaped by a definition dictionary (type letter R): the
// definition's entries are the field names with their default values; the
// record holds one value per field, in the definition's order. Many records
// share one definition (catalogue lists), which the text notation writes
// once and then references.
class TSLRecord : public TSLNamedCollection {
  STROVIA_SL_CLASS(TSLRecord, TSLNamedCollection)
public:
  static constexpr char kCompositeType = 'R';
  TSLRecord() = default;
  // Retains RecDef; every field starts as a copy of its default.
  explicit TSLRecord(TSLDictionary* RecDef);
  ~TSLRecord() override;
  static TSLRecord* Create(bool AutoRelease, TSLDictionary* RecDef) { return NewObject<TSLRecord>(AutoRelease, RecDef); }

  TSLDictionary* GetRecDef() const { return FRecDef; }
  TSLArray* GetData() const { return FData; }
  // The definition's composite name.
  std::string GetTypeName() const;

  int GetCount() const override;
  TSLObject* GetObjAtIndex(int Index) const override;
  int IndexOfObject(const TSLObject* Obj) const override;
  // Every field back to a fresh copy of its default.
  void Clear() override;

  TSLObject* GetObjWithName(const std::string& AName) const override;
  // Replaces the field's value (records allow it, dictionaries do not).
  void SetObjWithName(const std::string& AName, TSLObject* Obj) override;
  // Sets the field to nil.
  void RemoveNamedObject(const std::string& AName) override;
  std::string NameAtIndex(int Index) const override;
  bool NameExists(const std::string& AName) const override;
  int IndexOfName(const std::string& AName) const override;

  // Takes over the definition (shared) and a copy of every value.
  void AssignObject(TSLObject* Obj) override;
  TRef<TSLRecord> CopyRecord();

  TSLComposite* CreateEmptyComposite() const override { return new TSLRecord(); }
  // First element the definition, second the values; further ones ignored.
  void InitComposite(TSLCompData& CompData) override;
  void EncodeCompositeContent(TEncoderInterface& Encoder) override;
  char GetCompositeType() const override { return kCompositeType; }
  // Drops the definition and the values.
  void ReleaseContents() override { SetDefinition(nullptr, nullptr); }

private:
  int FieldIndex(const std::string& AName) const;
  void SetDefinition(TSLDictionary* RecDef, TSLArray* Data);

  TSLDictionary* FRecDef = nullptr;
  TSLArray* FData = nullptr;
};

} // namespace strovia
