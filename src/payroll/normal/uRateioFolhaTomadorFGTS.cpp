// The FGTS of an employee split among takers, per tax allocation (lotação). From the company's
// digital-FGTS start the FGTS is declared per allocation: when the employee's takers stand in two or more
// allocations, each allocation's FGTS is calculated, and truncated, on the bases of its own shares, and the
// employee's FGTS is the sum of the allocations'. Each share then holds the FGTS of its own items, and
// the cents the truncation leaves are spread over the shares of the allocation, so that the shares of an
// allocation add up to the allocation's figure and all of them to the employee's. Before that date, or
// with a single allocation, there is one allocation, "*", balanced against the employee's own figures.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "functions/uFGTSeSocial.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

namespace folha {

namespace {

using R = TResultadoFolhaNormal;
using Campo = Currency R::*;

//! The twenty-two FGTS names in their order, and the field of a share's header that holds each (none for
//! the figures the header does not keep).
struct NomeFGTS {
    const char *nome;
    Campo campo;
};
const NomeFGTS kNomesFGTS[] = {
    {"basefgts", &R::BaseFGTS},
    {"valorfgts", &R::ValFGTS},
    {"valorfgtscs", &R::ValFGTSCS},
    {"basefgts13", &R::BaseFGTS13},
    {"valorfgts13", &R::ValFGTS13},
    {"valorfgtscs13", &R::ValFGTSCS13},
    {"basefgtsFe", nullptr},
    {"valorfgtsFe", nullptr},
    {"valorfgtscsFe", nullptr},
    {"basefgtsfefol", &R::BaseFGTSFeFol},
    {"valorfgtsfefol", &R::ValFGTSFeFol},
    {"valorfgtsCSfefol", nullptr},
    {"basefgts13Ind", nullptr},
    {"valorfgts13Ind", &R::ValFGTS13Ind},
    {"basefgtsFeInd", nullptr},
    {"valorfgtsFeInd", &R::ValFGTSFeInd},
    {"cbasefgtsind_esocial", &R::BaseFGTSIndenizado_eSocial},
    {"cvalorfgtsind_esocial", &R::ValorFGTSIndenizado_eSocial},
    {"cbasefgtsmensal_esocial", &R::BaseFGTSMensal_eSocial},
    {"cvalorfgtsmensal_esocial", &R::ValorFGTSMensal_eSocial},
    {"cbasefgts13_esocial", &R::BASEFGTS13_eSocial},
    {"cvalorfgts13_esocial", &R::ValorFGTS13_eSocial},
};

//! The figures of an FGTS calculation under the twenty-two names, in their order.
std::vector<Currency> FigurasFGTS(const TFGTSeSocial &f) {
    return {f.BaseFGTSFolha(),
            f.ValorFGTSFolha(),
            Currency(),
            f.BaseFGTS13(),
            f.ValorFGTS13(),
            Currency(),
            f.BaseFGTSFerias(),
            f.ValorFGTSFerias(),
            Currency(),
            f.BaseFGTSFeriasFolha(),
            f.ValorFGTSFeriasFolha(),
            Currency(),
            f.BaseFGTS13Indenizado(),
            f.ValorFGTS13Indenizado(),
            f.BaseFGTSFeriasIndenizada(),
            f.ValorFGTSFeriasIndenizada(),
            f.BaseFGTSIndenizado_eSocial(),
            f.ValorFGTSIndenizado_eSocial(),
            f.BaseFGTSMensal_eSocial(),
            f.ValorFGTSMensal_eSocial(),
            f.BASEFGTS13_eSocial(),
            f.ValorFGTS13_eSocial()};
}

std::optional<Campo> CampoDoNome(const std::string &prNome) {
    // The family allowance's base and value are spread like the FGTS figures.
    if (prNome == "basesf")
        return &R::BaseSF;
    if (prNome == "valorsf")
        return &R::ValorSFVerba;
    for (const NomeFGTS &n : kNomesFGTS)
        if (prNome == n.nome)
            return n.campo ? std::optional<Campo>(n.campo) : std::nullopt;
    return std::nullopt;
}

//! The base name of a value name: every "valor" read as "base", case ignored.
std::string NomeDaBase(const std::string &prNome) {
    std::string s;
    for (size_t i = 0; i < prNome.size();) {
        if (i + 5 <= prNome.size()) {
            std::string pedaco = prNome.substr(i, 5);
            std::transform(pedaco.begin(), pedaco.end(), pedaco.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (pedaco == "valor") {
                s += "base";
                i += 5;
                continue;
            }
        }
        s += prNome[i++];
    }
    return s;
}

//! Shares' FGTS items follow their headers: the item of the month's FGTS and of the 13th salary's.
struct VerbaFGTS {
    const char *classe;
    Campo campo;
};
const VerbaFGTS kVerbasFGTS[] = {{"9.020.0.0", &R::ValFGTS}, {"9.020.0.3", &R::ValFGTS13}};

} // namespace

void TValoresFGTSAlocacao::AtuValor(const std::string &prNome, Currency prValor) {
    const std::string linha = prNome + "=" + prValor.ToString(4);
    for (std::string &l : wListaFormulas)
        if (l.compare(0, prNome.size() + 1, prNome + "=") == 0) {
            l = linha;
            return;
        }
    wListaFormulas.push_back(linha);
}

Currency TValoresFGTSAlocacao::GetValor(const std::string &prNome) const {
    for (const std::string &l : wListaFormulas)
        if (l.compare(0, prNome.size() + 1, prNome + "=") == 0)
            return Currency::Parse(l.substr(prNome.size() + 1)).value_or(Currency());
    return Currency();
}

bool TRateioFolhaTomador::fVerbaFeriasNivel2(const std::string &prClaVerNivel2) {
    static const std::set<std::string> ferias = {"0.100", "0.110", "0.120", "0.130", "0.140",
                                                 "0.150", "0.160", "0.170", "0.710"};
    return ferias.count(prClaVerNivel2) > 0;
}

std::string TRateioFolhaTomador::GetLotacaoCalculo(const TParcelaTomador &prParcela) const {
    if (!FDAOProp || !FCalculoAgrupado || FDAOProp->FindField("BDCODLOTACAO") < 0)
        return "";
    TPrepFNMGR &p = *FDAOProp;
    const int e = FCalculoAgrupado->GetCODEMP(), c = FCalculoAgrupado->GetCODCOL(), contrato = ContratoDoCalculo();
    if (!p.SearchKey("BDCODEMP;BDCODCOL;BDCODCONTTI", {Variant(e), Variant(c), Variant(contrato)}))
        return "";
    for (; !p.Eof() && p.GetCODEMP() == e && p.GetCODCOL() == c && p.GetCODCONTTI() == contrato; p.Next())
        if (p.GetORDEM() == prParcela.Ordem)
            return Trim(p.FN("BDCODLOTACAO").AsString());
    return "";
}

void TRateioFolhaTomador::ClearListaLotacoes() { FListaLotacao.clear(); }

void TRateioFolhaTomador::pCalculoFGTSTomador() {
    ClearListaLotacoes();
    const auto umaSo = [this] {
        FListaLotacao.clear();
        FListaLotacao.push_back(std::make_unique<TValoresFGTSAlocacao>("*"));
    };
    TIntCalc *ic = FCalculoAgrupado ? FCalculoAgrupado->GetIntCalc() : nullptr;
    // By allocation only from the company's digital-FGTS start: the FGTS of earlier months was one deposit.
    const int refDigital = ic ? ic->GetRefFGTSDigital() : 0;
    if (!ic || refDigital <= 0 || !ic->fRefCalcFGTS(ic->FReferencia, refDigital)) {
        umaSo();
        return;
    }
    std::vector<std::string> codigos;
    for (const TParcelaTomador &p : FParcelas)
        codigos.push_back(GetLotacaoCalculo(p));
    for (const std::string &codigo : codigos)
        if (std::none_of(FListaLotacao.begin(), FListaLotacao.end(),
                         [&](const auto &l) { return l->wCodigoAlocacao == codigo; }))
            FListaLotacao.push_back(std::make_unique<TValoresFGTSAlocacao>(codigo));
    if (FListaLotacao.size() <= 1) {
        umaSo();
        return;
    }
    TCalculo &calc = *FCalculoAgrupado;
    const Currency perc = calc.GetPercFGTS();
    const int ref = ic->FReferencia;
    TValoresFGTSAlocacao *atual = nullptr;
    const auto AtuValoresFormulaLot = [&](const std::string &prNome, Currency prValor) {
        atual->AtuValor(prNome, prValor);
    };
    const auto AtuValoresFormula = [&](const std::string &prNome, Currency prValor) {
        ic->FixaValorNoCache(ref, prNome, prValor);
    };
    std::vector<Currency> totais(std::size(kNomesFGTS));
    for (auto &lotacao : FListaLotacao) {
        atual = lotacao.get();
        TFGTSeSocial f;
        bool wZerarBases = true, wTemFeriasAgrupado = false;
        for (size_t k = 0; k < FParcelas.size(); ++k) {
            if (codigos[k] != lotacao->wCodigoAlocacao)
                continue;
            const TVerbasCalc *verbas = FParcelas[k].Verbas.get();
            bool wTemFerias = false;
            for (const auto &v : *verbas)
                if (!v->wValor.IsZero() && fVerbaFeriasNivel2(v->ClaVerNivel(2))) {
                    wTemFerias = true;
                    break;
                }
            wTemFeriasAgrupado = wTemFeriasAgrupado || wTemFerias;
            f.SomaBases(wZerarBases, calc.GetCODEMP(), calc.GetCODCOL(), ref, nullptr, false, verbas, wTemFerias, perc);
            wZerarBases = false;
        }
        f.CalculaFGTSESOCIAL(false, calc.GetCODEMP(), calc.GetCODCOL(), ref, nullptr, false, calc.FVerbas,
                             wTemFeriasAgrupado, perc);
        const std::vector<Currency> figuras = FigurasFGTS(f);
        for (size_t i = 0; i < figuras.size(); ++i) {
            totais[i] += figuras[i];
            AtuValoresFormulaLot(kNomesFGTS[i].nome, figuras[i]);
        }
    }
    // The employee's FGTS is the sum of the allocations', each truncated on its own bases.
    for (size_t i = 0; i < totais.size(); ++i)
        AtuValoresFormula(kNomesFGTS[i].nome, totais[i]);
}

void TRateioFolhaTomador::pCalculaRateioFGTSLotacoes(const TResultadoFolhaNormal &prTodo) {
    if (FParcelas.empty() || FListaLotacao.empty())
        return;
    const bool porLotacao = FListaLotacao.size() > 1 || FListaLotacao.front()->wCodigoAlocacao != "*";
    if (porLotacao && FCalculoAgrupado) {
        // Each share's own FGTS, from its own items, before the allocation's cents are spread.
        TCalculo &calc = *FCalculoAgrupado;
        TIntCalc *ic = calc.GetIntCalc();
        const int ref = ic ? ic->FReferencia : calc.FReferencia;
        for (TParcelaTomador &p : FParcelas) {
            bool temFerias = false;
            for (const auto &v : *p.Verbas)
                if (!v->wValor.IsZero() && TFGTSeSocial::fVerbaFerias(*v)) {
                    temFerias = true;
                    break;
                }
            TFGTSeSocial f;
            f.CalculaFGTSESOCIAL(true, calc.GetCODEMP(), calc.GetCODCOL(), ref, nullptr, false, p.Verbas.get(),
                                 temFerias, calc.GetPercFGTS());
            const std::vector<Currency> figuras = FigurasFGTS(f);
            for (size_t i = 0; i < figuras.size(); ++i)
                if (kNomesFGTS[i].campo)
                    p.Resultado.*kNomesFGTS[i].campo = figuras[i];
        }
    }
    const std::string tipo = FCalculoAgrupado ? FCalculoAgrupado->ClassName() : "";
    const bool complementar = tipo == "TCalculo_FolhaComplementar" || tipo == "TCalculo_FolhaComplementarAgrupado" ||
                              tipo == "TCalculo_FolhaComplementarIntermitente";
    for (const auto &lotacao : FListaLotacao) {
        const std::string codigo = lotacao->wCodigoAlocacao;
        for (const char *nome : {"cvalorfgtsmensal_esocial", "cvalorfgtsind_esocial", "cvalorfgts13_esocial"})
            pVerificaDiferencaBases(nome, false, codigo, false);
        for (const char *nome : {"valorfgtsfefol", "valorfgtsCSfefol", "valorfgts", "valorfgtscs", "valorfgts13",
                                 "valorfgtscs13", "valorfgtsFe", "valorfgtscsFe"})
            pVerificaDiferencaBases(nome, complementar, codigo, true);
    }
    if (!porLotacao)
        return;
    // The FGTS items of the shares and of the whole follow the figures: the whole's item holds the sum of
    // the allocations, each share's its own.
    for (const VerbaFGTS &vf : kVerbasFGTS) {
        TVerbaCalc *todo = nullptr;
        if (FCalculoAgrupado && FCalculoAgrupado->FVerbas)
            for (const auto &v : *FCalculoAgrupado->FVerbas)
                if (v->ClaVerNivel(4) == vf.classe) {
                    todo = v.get();
                    break;
                }
        if (!todo)
            continue;
        todo->wValor = prTodo.*vf.campo;
        for (TParcelaTomador &p : FParcelas) {
            TVerbaCalc *pedaco = p.Verbas->GetVerba(todo->wVerba);
            if (!pedaco && !(p.Resultado.*vf.campo).IsZero())
                pedaco = p.Verbas->AddCopyVerba(*todo);
            if (pedaco)
                pedaco->wValor = p.Resultado.*vf.campo;
        }
    }
}

void TRateioFolhaTomador::pVerificaDiferencaBases(const std::string &prFormula, bool prApenasComLiquidoDifZero,
                                                  const std::string &prFiltroLotacao, bool prFGTS) {
    const std::optional<Campo> campo = CampoDoNome(prFormula);
    if (!campo || FParcelas.empty())
        return;
    const auto getvalorTotalLotacao = [this](const std::string &prCodigo, const std::string &prNome) {
        for (const auto &l : FListaLotacao)
            if (l->wCodigoAlocacao == prCodigo)
                return l->GetValor(prNome);
        return Currency();
    };
    const bool todas = prFiltroLotacao == "*";
    const Currency wValorAgrupado = todas ? FTodo.**campo : getvalorTotalLotacao(prFiltroLotacao, prFormula);
    std::vector<bool> daLotacao(FParcelas.size(), true);
    if (!todas)
        for (size_t k = 0; k < FParcelas.size(); ++k)
            daLotacao[k] = GetLotacaoCalculo(FParcelas[k]) == prFiltroLotacao;
    Currency wValorTotal;
    for (size_t k = 0; k < FParcelas.size(); ++k)
        if (daLotacao[k])
            wValorTotal += FParcelas[k].Resultado.**campo;
    const std::optional<Campo> base = CampoDoNome(NomeDaBase(prFormula));
    const Currency centavo = Currency::FromUnits(1) / 100;
    Currency diferenca = RoundTo(wValorAgrupado - wValorTotal, 2, RoundingMode::HalfAwayFromZero);
    // A single share takes the whole difference at once.
    const Currency wIncremento = FParcelas.size() == 1 ? (diferenca < Currency() ? -diferenca : diferenca) : centavo;
    while (!diferenca.IsZero()) {
        bool mudou = false;
        for (size_t k = 0; k < FParcelas.size() && !diferenca.IsZero(); ++k) {
            if (!daLotacao[k])
                continue;
            R &r = FParcelas[k].Resultado;
            // A share without net pay takes no cent of a figure it has no base for.
            if (r.Liquido.IsZero() && (prApenasComLiquidoDifZero || (prFGTS && (!base || (r.**base).IsZero()))))
                continue;
            if (diferenca > Currency()) {
                r.**campo += wIncremento;
                diferenca -= wIncremento;
            } else {
                r.**campo -= wIncremento;
                diferenca += wIncremento;
            }
            mudou = true;
        }
        if (!mudou)
            break;
    }
}

} // namespace folha
