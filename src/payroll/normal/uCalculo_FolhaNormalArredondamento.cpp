// Rounding and overflow of earlier payrolls settled this month, and the limit of the payroll-loan
// instalments (35 % of what is left of the pay after the compulsory deductions).
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "foundation/uString_JOV.h"
#include "payroll/normal/uVerbaAdSalarioDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

TEmpCalc *ParametrosDe(TEmpCalc *prEmp, int prCodEmp) {
    return prEmp && prEmp->SearchKeyRefEmp(prCodEmp) ? prEmp : nullptr;
}

//! Marks an item brought in by the calculation so that no formula of the register runs over it.
void MarcaCalculada(TVerbaCalc &prVerba) {
    prVerba.wRefAuxiliarCalculada = prVerba.wReferenciaCalculada = prVerba.wValorCalculado = true;
}

//! An item whose value the person froze: the calculation keeps it as it is.
bool VerbaCongelada(const TVerbaCalc &prVerba) { return prVerba.GetAlteradaManualmente(); }

//! A carried amount appended to the list with its origin.
void Acrescenta(TVerbasCalc &prVerbas, int prCodigo, Currency prValor, TOrVerba prOrigem) {
    TVerbaCalc *v = prVerbas.AddVerba(prCodigo, Currency(), prValor, Currency(), prValor, Currency(), prOrigem, "");
    MarcaCalculada(*v);
}

//! The amount of a column of the current row, 0 when the data set does not carry the column.
Currency Coluna(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) >= 0 ? prDAO.FN(prColuna).AsCurrency() : Currency();
}

std::string Mascara(Currency prValor) { return Trim(TString_JOV::GetMascara(prValor, 15, 2)); }

} // namespace

// --- carries ----------------------------------------------------------------------------------------------------

void TCalculo_FolhaNormal::BeforeCalculaArredondamento() {
    TCalculo::BeforeCalculaArredondamento();
    // When the loan limit runs the rounding step again, the carries are in the list already.
    if (FRecalculandoArredondamento)
        return;
    CarregaArred();
    CarregaEstouro();
}

namespace {

//! Carries an item read from an earlier calculation into the item prDestino of the list: appended with
//! its amounts, or laid over the item already listed except in its frozen parts. Takes the item read.
void Carrega(TVerbasCalc &prVerbas, TVerbaCalc *prLida, int prDestino) {
    std::unique_ptr<TVerbaCalc> lida(prLida);
    if (!lida || lida->wVerba == 0 || prDestino == 0)
        return;
    if (TVerbaCalc *v = prVerbas.GetVerba(prDestino)) {
        if (!v->wIgFormRef)
            v->wRef = lida->wRef;
        if (!v->wIgFormVal)
            v->wValor = v->wValorInt = lida->wValor;
        MarcaCalculada(*v);
        return;
    }
    TVerbaCalc *v = prVerbas.AddVerba(prDestino, lida->wRef, lida->wValor, lida->wRef, lida->wValor, lida->wRefAux,
                                      TOrVerba::tovVerbEmp, "");
    MarcaCalculada(*v);
}

//! Carries an item read from an earlier calculation only when that calculation gave it an amount.
void CarregaSeHouver(TVerbasCalc &prVerbas, TVerbaCalc *prLida, int prDestino) {
    std::unique_ptr<TVerbaCalc> lida(prLida);
    if (lida && (!lida->wValor.IsZero() || !lida->wRef.IsZero()))
        Carrega(prVerbas, lida.release(), prDestino);
}

} // namespace

bool TCalculo_FolhaNormal::TemAdiantamentoNoMes() {
    bool tem = false;
    ParaCadaLinhaDoColaborador(FDAOVerbaAdSal.get(), GetCODEMP(), GetCODCOL(),
                               [&](TDAOFactory &a) { tem = tem || a.FN("BDREFAD").AsInteger() == FReferencia; });
    return tem;
}

TVerbaCalc *TCalculo_FolhaNormal::GetVerbaDAOAdSal(int prVerba) {
    Currency ref, refAux, valor;
    bool achou = false, congelaRefAux = false, congelaRef = false, congelaVal = false;
    ParaCadaLinhaDoColaborador(FDAOVerbaAdSal.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &a) {
        if (prVerba == 0 || a.FN("BDREFAD").AsInteger() != FReferencia || a.FN("BDCODVER").AsInteger() != prVerba)
            return;
        achou = true;
        ref += a.FN("BDREFVAD").AsCurrency();
        refAux += a.FN("BDREFAUXVAD").AsCurrency();
        valor += a.FN("BDVALVAD").AsCurrency();
        congelaRefAux = tabela::TextoParaBool(a.FN("BDIGNREFAVAD").AsString());
        congelaRef = tabela::TextoParaBool(a.FN("BDIGNREFVAD").AsString());
        congelaVal = tabela::TextoParaBool(a.FN("BDIGNVALVAD").AsString());
    });
    if (!achou)
        return new TVerbaCalc();
    TVerbasCalc lista(nullptr, FVerbas ? FVerbas->GetMgr() : nullptr);
    lista.AddVerba(prVerba, ref, valor, ref, valor, refAux, TOrVerba::tovNenhum, "");
    std::unique_ptr<TVerbaCalc> v = lista.Extract(0);
    v->wIgFormRefAux = congelaRefAux;
    v->wIgFormRef = congelaRef;
    v->wIgFormVal = congelaVal;
    return v.release();
}

void TCalculo_FolhaNormal::CarregaArred() {
    FArredondaFN = FArredondaFNAnt = FArredondaFInt = FArredondaFIntAnt = false;
    if (!FVerbas)
        return;
    const int emp = GetCODEMP();
    TEmpCalc *anterior = ParametrosDe(FDAOEMPMesAnt, emp);
    const int tipoAnt = anterior ? anterior->GetTipoArrEmp() : 1;
    ParametrosDe(FDAOEMP, emp);
    // Types 1 and 3 round without returning anything later.
    if (tipoAnt != 0 && tipoAnt != 2)
        return;

    const bool intermitente = GetContratoIntermitente();
    const int mesAnterior = IncReferencia(FReferencia, -1);
    if (mesAnterior >= GetDATAADMCOL().Referencia() || intermitente) {
        if (tipoAnt == 2) {
            // A discount rounding of last month comes back as earnings.
            FVerbaArrenDesc = GetVerbaArredDesc();
            const bool troca = (!FArredondaFN || !FArredondaFInt) && (FArredondaFNAnt || FArredondaFIntAnt);
            const int classe = GetVerbaClassificacao("9.001.1.0");
            if (FVerbaArrenDesc != 0 || troca) {
                const int destino = GetVerbaArredProv();
                Carrega(*FVerbas, GetVerbaMesAnt(classe, 0), destino);
                std::unique_ptr<TVerbaCalc> fc(GetVerbaMesAnt(classe, 1));
                if (fc->wVerba != 0) {
                    const int destinoFC = GetVerbaClassificacao("9.001.2.0");
                    if (destinoFC == 0) {
                        if (FInconsistencias)
                            FInconsistencias->Add_Informativo(
                                "Não existe verba configurada para o arredondamento provento da folha "
                                "complementar, classificação: 9.001.2.0. Verbas salariais por empresa");
                    } else
                        Carrega(*FVerbas, fc.release(), destinoFC);
                }
            }
        } else {
            // An earnings rounding of last month is discounted.
            FVerbaArrenProv = GetVerbaArredProv();
            const bool intAnt = intermitente ? FArredondaFIntAnt : false;
            const bool troca = (!FArredondaFN || !FArredondaFInt) && (FArredondaFNAnt || intAnt);
            const int classe = GetVerbaClassificacao("9.001.0.0");
            if (FVerbaArrenProv != 0 || troca) {
                const int destino = GetVerbaArredDesc();
                Carrega(*FVerbas, GetVerbaMesAnt(classe, 0), destino);
                std::unique_ptr<TVerbaCalc> fc(GetVerbaMesAnt(classe, 1));
                if (fc->wVerba != 0) {
                    const int destinoFC = GetVerbaClassificacao("9.001.2.1");
                    if (destinoFC == 0) {
                        if (FInconsistencias)
                            FInconsistencias->Add_Informativo(
                                "Não existe verba configurada para o desconto do arredondamento da folha "
                                "complementar, classificação: 9.001.2.1. Verbas salariais por empresa");
                    } else
                        Carrega(*FVerbas, fc.release(), destinoFC);
                }
            }
        }
    }

    // The vacation paid in the month returns its own rounding: a discount rounding as earnings, or (type
    // 0) an earnings rounding as a discount.
    if (TIntCalc *ic = GetIntCalc(); ic && (ic->FDiasFerias > Currency() || ic->FDiasAbono > Currency())) {
        if (tipoAnt != 0)
            CarregaSeHouver(*FVerbas, GetVerbaDAOFerias(GetVerbaArredDescFer()), GetVerbaArredProvFerFol());
        else
            CarregaSeHouver(*FVerbas, GetVerbaDAOFerias(GetVerbaArredProvFer()), GetVerbaArredDescFerFol());
    }
    // So does the salary advance of the month.
    if (TemAdiantamentoNoMes()) {
        if (tipoAnt != 0)
            CarregaSeHouver(*FVerbas, GetVerbaDAOAdSal(GetVerbaArredDescAdSal()), GetVerbaArredProvAdSalFN());
        else
            CarregaSeHouver(*FVerbas, GetVerbaDAOAdSal(GetVerbaArredProvAdSal()), GetVerbaArredDescAdSalFN());
    }

    // The 13th salary of the year returns its rounding.
    if (FDAO13Salario && !FDAO13Salario->IsEmpty() &&
        FDAO13Salario->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(GetCODCOL())})) {
        for (; !FDAO13Salario->Eof() && FDAO13Salario->FN("BDCODEMP").AsInteger() == emp &&
               FDAO13Salario->FN("BDCODCOL").AsInteger() == GetCODCOL();
             FDAO13Salario->Next()) {
            const Currency desc = Coluna(*FDAO13Salario, "BDARREDESC13"), prov = Coluna(*FDAO13Salario, "BDARREPROV13");
            const int codigo = tipoAnt != 0 ? GetVerbaArredProv13Compl() : GetVerbaArredDesc13Compl();
            const Currency valor = tipoAnt != 0 ? desc : prov;
            if (codigo == 0 || valor <= Currency())
                continue;
            TVerbaCalc *v = FVerbas->GetVerba(codigo);
            if (!v) {
                v = FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                      TOrVerba::tovVerbEmp, "");
                MarcaCalculada(*v);
            }
            v->wValor += valor;
            v->wValorInt = v->wValor;
        }
    }
}

void TCalculo_FolhaNormal::CarregaEstouro() {
    if (!FVerbas)
        return;
    const int mesAnterior = IncReferencia(FReferencia, -1);
    const int provento = GetVerbaEstouroProvento();
    if (mesAnterior >= GetDATAADMCOL().Referencia() && provento != 0 && GetVerbaEstouroDesconto() != 0) {
        // Overflow of last month's complementary payrolls, even of 0.
        std::unique_ptr<TVerbaCalc> fc(GetVerbaMesAnt(provento, 1));
        if (fc->wVerba != 0)
            if (const int destino = GetVerbaClassificacao("9.002.1.5"))
                Acrescenta(*FVerbas, destino, fc->wValor, TOrVerba::tovVerbEmp);
        // Overflow of last month's normal payroll: what was paid above the net is discounted now.
        std::unique_ptr<TVerbaCalc> fn(GetVerbaMesAnt(provento, 0));
        if (fn->wVerba != 0 && !fn->wValor.IsZero())
            if (const int destino = GetVerbaClassificacao("9.002.1.0"))
                Acrescenta(*FVerbas, destino, fn->wValor, TOrVerba::tovVerbEmp);
    }
    // Overflow of the 13th salary of the year.
    const int emp = GetCODEMP(), col = GetCODCOL();
    if (FDAO13Salario && !FDAO13Salario->IsEmpty() &&
        FDAO13Salario->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
        const Currency estouro = Coluna(*FDAO13Salario, "BDESTPROV13");
        if (estouro > Currency())
            if (const int destino = GetVerbaEstouroDesc13())
                Acrescenta(*FVerbas, destino, estouro, TOrVerba::tovNenhum);
    }
    // The overflow of the month's vacation statement is discounted in the payroll.
    bool achou = false;
    Currency estouroFerias;
    ParaCadaLinhaDoColaborador(FDAOVerbaRFe.get(), emp, col, [&](TDAOFactory &f) {
        const auto dados = FDAOVerbaEmp ? FDAOVerbaEmp->GetDadosVerba(f.FN("BDCODVER").AsInteger()) : nullptr;
        if (achou || f.FN("BDREFFE").AsInteger() != FReferencia || !dados || dados->ClaVer.substr(0, 9) != "9.002.0.1")
            return;
        achou = true;
        estouroFerias = f.FN("BDVALVRFE").AsCurrency();
    });
    if (!estouroFerias.IsZero())
        if (const int destino = GetVerbaClassificacao("9.002.1.1"))
            Acrescenta(*FVerbas, destino, estouroFerias, TOrVerba::tovNenhum);
}

// --- payroll-loan limit -----------------------------------------------------------------------------------------

Currency TCalculo_FolhaNormal::SomaVerbasConsignado(const TVerbasCalc *prVerbas) {
    return prVerbas ? prVerbas->SomaValoresClasse("0.070.1.1") : Currency();
}

Currency TCalculo_FolhaNormal::SomaConsignadoDasLinhas(TDAOFactory *prLinhas, const char *prColunaRef,
                                                       const char *prColunaValor) {
    Currency soma;
    ParaCadaLinhaDoColaborador(prLinhas, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &l) {
        if (l.FN(prColunaRef).AsInteger() != FReferencia)
            return;
        const auto dados = FDAOVerbaEmp ? FDAOVerbaEmp->GetDadosVerba(l.FN("BDCODVER").AsInteger()) : nullptr;
        if (dados && dados->ClaVer.rfind("0.070.1.1", 0) == 0)
            soma += l.FN(prColunaValor).AsCurrency();
    });
    return soma;
}

Currency TCalculo_FolhaNormal::SomaVerbasConsignadoDemonstrativoFerias() {
    return SomaConsignadoDasLinhas(FDAOVerbaRFe.get(), "BDREFFE", "BDVALVRFE");
}

Currency TCalculo_FolhaNormal::SomaVerbasConsignadoAsSalFolha() {
    return SomaConsignadoDasLinhas(FDAOVerbaAdSal.get(), "BDREFAD", "BDVALVAD");
}

Currency TCalculo_FolhaNormal::GetValorPossivelCreditoTrabalhador(std::string &prDescricaoCalculo) {
    Currency base, pensoes, compulsorio;
    TIntCalc *ic = GetIntCalc();
    for (TVerbasCalc *lista : {FVerbas, ic ? ic->FVerbasEspeciais : nullptr}) {
        if (!lista)
            continue;
        for (const auto &v : *lista) {
            if (v->ClaVer("9"))
                continue;
            if (v->GetINSSVer() != 0)
                base += v->GetSomaValor();
            if (v->IsVerbaPensao())
                pensoes += v->wValor;
            if (v->GetINSSVer() == 0 && v->GetDescontoCompulsorio())
                compulsorio += v->GetSomaValor();
        }
    }
    Currency inss, ir;
    if (ic) {
        inss = ic->GetValINSS() + ic->GetValINSS13() + ic->GetValINSSFe() + ic->GetValINSSFeFol();
        ir = ic->GetValIR() + ic->GetValIR13() + ic->GetValIRFe() + ic->GetValorIrAdiantamentoFolha();
        if (GetTipoCalculo() != TTipoCalculoRH::tcalcFerias)
            ir += ic->GetValIRFeFol();
    }
    const bool positivo = compulsorio > Currency();
    prDescricaoCalculo = std::string("[Base INSS - Valor INSS - Valor IR - Valor Pensões ") +
                         (positivo ? "+ Desconto Compulsório" : "- Desconto Compulsório") +
                         " = Base de Cálculo * 35%]\r";
    const Currency valor = base - inss - ir - pensoes + compulsorio;
    prDescricaoCalculo += "[" + Mascara(base) + " - " + Mascara(inss) + " - " + Mascara(ir) + " - " + Mascara(pensoes) +
                          (positivo ? " + " + Mascara(compulsorio) : " - " + Mascara(-compulsorio)) + " = " +
                          Mascara(valor) + "]\r";
    if (valor > Currency()) {
        const Currency margem = ArredondaJOV(valor * Currency::FromRaw(3500), 2);
        prDescricaoCalculo += "[" + Mascara(valor) + " * 35% = " + Mascara(margem) + "]";
        return margem;
    }
    prDescricaoCalculo += "[Resultado alterado para 0 (zero)]";
    return Currency();
}

void TCalculo_FolhaNormal::BeforeCalculaEstouro() {
    TCalculo::BeforeCalculaEstouro();
    if (GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaComplementar || !FVerbas)
        return;
    FValorParcelaMaximo = GetValorPossivelCreditoTrabalhador(FDescCalculoParc);
    // Loans discounted in the vacation statement and in the salary advance of the month take their
    // share of the margin first.
    const Currency a = SomaVerbasConsignado(FVerbas),
                   feriasEAdiantamento = SomaVerbasConsignadoDemonstrativoFerias() + SomaVerbasConsignadoAsSalFolha();
    FValorParcela = a;
    if (a <= FValorParcelaMaximo)
        return;
    // The loans are cut down, in the list's order, to what is left of the margin; none is raised. A
    // frozen loan keeps its value and takes its share of the margin first.
    Currency restante = FValorParcelaMaximo - feriasEAdiantamento;
    for (const auto &v : *FVerbas)
        if (v->ClaVer("0.070.1.1") && VerbaCongelada(*v))
            restante -= v->wValor;
    bool alterou = false;
    for (const auto &v : *FVerbas) {
        if (!v->ClaVer("0.070.1.1") || VerbaCongelada(*v))
            continue;
        const Currency anterior = v->wValor;
        const Currency novo = std::clamp(restante, Currency(), anterior);
        restante -= novo;
        if (novo == anterior)
            continue;
        v->wValor = v->wValorInt = novo;
        v->wDescFormVal += "\r\r* O valor da verba foi alterado de " + Mascara(anterior) + " para " + Mascara(novo) +
                           ", por causa do valor limite de desconto de 35%";
        v->FAlteracaoInterna = true;
        v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
        alterou = true;
    }
    if (!alterou)
        return;
    // The instalments now take the whole margin: with the loans of the vacation statement and of the
    // advance, what is discounted against it is the maximum allowed.
    FValorParcela = FValorParcelaMaximo;
    if (TIntCalc *ic = GetIntCalc()) {
        FRecalculandoArredondamento = true;
        try {
            ic->Instruction_06_CalculaArredondamentos();
        } catch (...) {
            FRecalculandoArredondamento = false;
            throw;
        }
        FRecalculandoArredondamento = false;
    }
}

} // namespace folha
