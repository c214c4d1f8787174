#include "platform/ombrel/uParserFormulaRH.h"

#include "platform/jovcomp/uDAOFactory.h"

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
    // The columns are found once for the walk, not for each row.
    const int grupo = prDao->FindField("BDGRUPOSIT");
    if (prGrupo >= 0 && grupo < 0)
        return 0;
    const int cEmp = prDao->FindField("BDCODEMP"), cCol = prDao->FindField("BDCODCOL");
    const int cIni = prDao->FindField(prIni), cFim = prDao->FindField(prFim);
    // A reader without one of them fails as reading the column by name does.
    const auto campo = [&](int prIndice, const char *prNome) {
        return prIndice >= 0 ? prDao->Fields(prIndice) : prDao->FN(prNome);
    };
    const int primeiro = PrimeiroDiaMes(FReferencia).DateNumber();
    const int ultimo = UltimoDiaMes(FReferencia).DateNumber();
    std::vector<bool> dias(size_t(ultimo - primeiro + 1), false);
    const int emp = GetCODEMP(), col = GetCODCOL();
    const int recno = prDao->GetRecNo();
    // A reader kept in employee order is reached at the employee's first row and left after his last;
    // another is walked whole.
    const bool ordenado = prDao->IndexFieldNames().rfind("BDCODEMP;BDCODCOL", 0) == 0;
    bool tem = true;
    if (ordenado)
        tem = prDao->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)});
    else
        prDao->First();
    for (; tem && !prDao->Eof(); prDao->Next()) {
        if (campo(cEmp, "BDCODEMP").AsInteger() != emp || campo(cCol, "BDCODCOL").AsInteger() != col) {
            if (ordenado)
                break;
            continue;
        }
        if (prGrupo >= 0 && prDao->Fields(grupo).AsInteger() != prGrupo)
            continue;
        const TDateTime ini = campo(cIni, prIni).AsDateTime();
        const TDateTime fim = campo(cFim, prFim).AsDateTime();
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
