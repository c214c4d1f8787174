#pragma once
// A reference month (YYYYMM) as an object: its year, month and first and last days.
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"

namespace folha {

class TReferencia_JOV : public TComponent {
public:
    explicit TReferencia_JOV(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TReferencia_JOV"; }

    void SetReferencia(int prReferencia) { FReferencia = prReferencia; }
    int GetReferencia() const { return FReferencia; }
    int GetAno() const { return FReferencia / 100; }
    int GetMes() const { return FReferencia % 100; }
    TDateTime GetPrimeiroDia() const { return PrimeiroDiaMes(FReferencia); }
    TDateTime GetUltimoDia() const { return UltimoDiaMes(FReferencia); }
    //! The first and the last day of the month as text in one of the date formats.
    std::string GetPriDiaToStr(TTypeFormatoData prFormato) const { return GetParseToStr(GetPrimeiroDia(), prFormato); }
    std::string GetUltDiaToStr(TTypeFormatoData prFormato) const { return GetParseToStr(GetUltimoDia(), prFormato); }
    //! One month earlier or later.
    void DecMes() { FReferencia = IncReferencia(FReferencia, -1); }
    void IncMes() { FReferencia = IncReferencia(FReferencia, 1); }
    //! The reference prRef plus prMeses months (minus when negative).
    static int GetAddMesRef(int prRef, int prMeses) { return IncReferencia(prRef, prMeses); }

private:
    int FReferencia = 0;
};

} // namespace folha
