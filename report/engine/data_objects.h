/*
 * Each object forwards its calls into the ReportData of the shared EngineState and holds its own
 * SharedState, so it keeps working after the report object is released. Callers go from DetailGrid
 * to Recordset to Fields to Field, and every step allocates a new object with one reference for
 * the caller to Release.
 */
#pragma once
// The objects through which a caller fills parameters and records.
#include "report/engine/engine_interface.h"
#include "report/engine/engine_state.h"
#include "report/engine/ref_counted.h"

namespace gregn6 {

class Parameter final : public RefCounted<IGRParameter> {
public:
    Parameter(SharedState state, QString name) : state_(std::move(state)), name_(std::move(name)) {}
    // A later load resets the data, and set_parameter then ignores any name the new template
    // lacks.
    void SetAsString(const QString& value) override { state_->data.set_parameter(name_, value); }

private:
    SharedState state_;
    QString name_;
};

class Field final : public RefCounted<IGRField> {
public:
    Field(SharedState state, QString name) : state_(std::move(state)), name_(std::move(name)) {}
    void SetAsString(const QString& value) override { state_->data.set_field(name_, value); }

private:
    SharedState state_;
    QString name_;
};

class Fields final : public RefCounted<IGRFields> {
public:
    explicit Fields(SharedState state) : state_(std::move(state)) {}
    IGRField* Item(const QString& name) override
    {
        // An unknown name gives null rather than a field whose writes would be dropped.
        return state_->data.has_field(name) ? new Field(state_, name) : nullptr;
    }

private:
    SharedState state_;
};

class Recordset final : public RefCounted<IGRRecordset> {
public:
    explicit Recordset(SharedState state) : state_(std::move(state)) {}
    void Append() override { state_->data.append(); }
    // The name is qualified because this member function's name hides the class name.
    IGRFields* Fields() override { return new gregn6::Fields(state_); }
    void Post() override { state_->data.post(); }

private:
    SharedState state_;
};

class DetailGrid final : public RefCounted<IGRDetailGrid> {
public:
    explicit DetailGrid(SharedState state) : state_(std::move(state)) {}
    IGRRecordset* Recordset() override { return new gregn6::Recordset(state_); }

private:
    SharedState state_;
};

}  // namespace gregn6
