#include "platform/ombrel/uParserFormulaRH.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uRHTypes.h"

#include <algorithm>
#include <vector>

namespace folha {

TParserFormulaRH::TParserFormulaRH(TComponent *prOwner) : TParserFormulaJOV(prOwner) {}

TParserFormulaRH::~TParserFormulaRH() = default;

bool TParserFormulaRH::IsFeriado(TDateTime prData, int prCodEmp, int prSindicato) {
    if (!FDAOFeriados) {
        FDAOFeriados.reset(TFeriadosMGR::CreateMgr(nullptr));
        FDAOFeriados->SelectFer();
    }
    return FDAOFeriados->EhFeriadoEmpresa(prData, prCodEmp, prSindicato);
}

int TParserFormulaRH::GetCODEMP() const {
    return FContrato && !FContrato->Eof() ? FContrato->GetCODEMP() : FCodEmp;
}

int TParserFormulaRH::GetCODCOL() const {
    return FContrato && !FContrato->Eof() ? FContrato->GetCODCOL() : FCodCol;
}

bool TParserFormulaRH::GetValue(const std::string &name, Variant &value, TArgs &args) {
    if (args.Count() == 0) {
        if (SameText(name, "codemp")) {
            value = Variant(GetCODEMP());
            return true;
        }
        if (SameText(name, "codcol")) {
            value = Variant(GetCODCOL());
            return true;
        }
        if (SameText(name, "diasdomes")) {
            value = Variant(DiasDoMes());
            return true;
        }
        if (SameText(name, "diassitmes")) {
            value = Variant(DiasSitMes());
            return true;
        }
        if (SameText(name, "diasfermes")) {
            value = Variant(DiasFerMes());
            return true;
        }
    }
    return TParserFormulaJOV::GetValue(name, value, args);
}

int TParserFormulaRH::DiasDoMes() const {
    if (!ReferenciaValida(FReferencia))
        return 30;
    return DaysInMonth(FReferencia / 100, FReferencia % 100);
}

int TParserFormulaRH::DiasSitMes() { return DiasNoMes(FDAOSit, "BDDATAINISIT", "BDDATAFIMSIT"); }

int TParserFormulaRH::DiasFerMes() { return DiasNoMes(FDAOFer, "BDINIPERGOZOFE", "BDFIMPERGOZOFE"); }

int TParserFormulaRH::DiasSitAuxDoe15() {
    return DiasNoMes(FDAOSit, "BDDATAINISIT", "BDDATAFIMSIT", int(TGruPSit::gpsDoenca15));
}

int TParserFormulaRH::DiasSitAciTrab15() {
    return DiasNoMes(FDAOSit, "BDDATAINISIT", "BDDATAFIMSIT", int(TGruPSit::gpsAciTrab15));
}

int TParserFormulaRH::DiasNoMes(TDAOFactory *prDao, const char *prIni, const char *prFim) {
    return DiasNoMes(prDao, prIni, prFim, -1);
}

int TParserFormulaRH::DiasNoMes(TDAOFactory *prDao, const char *prIni, const char *prFim, int prGrupo) {
    if (!prDao || !ReferenciaValida(FReferencia) || prDao->IsEmpty())
        return 0;
    if (prGrupo >= 0 && prDao->FindField("BDGRUPOSIT") < 0)
        return 0;
    const int primeiro = PrimeiroDiaMes(FReferencia).DateNumber();
    const int ultimo = UltimoDiaMes(FReferencia).DateNumber();
    std::vector<bool> dias(size_t(ultimo - primeiro + 1), false);
    const int emp = GetCODEMP(), col = GetCODCOL();
    const int recno = prDao->GetRecNo();
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        if (prDao->FN("BDCODEMP").AsInteger() != emp || prDao->FN("BDCODCOL").AsInteger() != col ||
            (prGrupo >= 0 && prDao->FN("BDGRUPOSIT").AsInteger() != prGrupo))
            continue;
        const TDateTime ini = prDao->FN(prIni).AsDateTime();
        const TDateTime fim = prDao->FN(prFim).AsDateTime();
        if (ini.IsNull()) // a vacation not scheduled yet has no days
            continue;
        const int de = std::max(primeiro, ini.DateNumber());
        const int ate = std::min(ultimo, fim.IsNull() ? ultimo : fim.DateNumber());
        for (int d = de; d <= ate; ++d)
            dias[size_t(d - primeiro)] = true;
    }
    if (recno > 0)
        prDao->SetRecNo(recno);
    return int(std::count(dias.begin(), dias.end(), true));
}

} // namespace folha
