#include "engine/uIntCalc_AnualConf.h"

#include "engine/uContratoAutonomo.h"

#include "engine/uCalculo.h"
#include "engine/uVocabulario.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaTree.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <string_view>

namespace folha {

//! The consultation's contract data set: a calculation object that selects the contracts of a month
//! and loads the month's context for the vocabulary, with the consultation's interpreter as its
//! parser. It calculates nothing and stores nothing.
class TCalculoConsultaAnual : public TCalculo {
public:
    TCalculoConsultaAnual(TComponent *AOwner, TIntCalc_AnualConf *prIntCalc) : TCalculo(AOwner), FIntCalc(prIntCalc) {}
    std::string ClassName() const override { return "TCalculoConsultaAnual"; }

    TParserFormulaRH *GetParser() override {
        VinculaIntCalc(FIntCalc);
        FIntCalc->SetContrato(this);
        FIntCalc->SetReferencia(FReferencia);
        return FIntCalc;
    }
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    TDateTime GetDataPagamento() override { return UltimoDiaMes(FReferencia); }
    //! No averages: the consultation reads what the vocabulary reads, not the averages of a payroll.
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    bool TemVerbasCongeladas() override { return false; }

    //! The self-employed workers of the month in place of the employees: one row per third party with
    //! services in it (his first service's data, the month's services summed as its value).
    bool FAutonomos = false;
    int FCodTer = 0; //!< only this third party (0: all)
    std::string ClasseAutonomos;
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override {
        if (!FAutonomos) {
            TCalculo::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
            return;
        }
        const std::string mes = "s." + prCondEmpresa + " and s.BDREFSERV = " + std::to_string(FReferencia);
        std::string onde = mes +
                           " and s.BDCODSERV = (select min(x.BDCODSERV) from QRH_BASE_TSERVTERC x where x.BDCODEMP = "
                           "s.BDCODEMP and x.BDCODTER = s.BDCODTER and x.BDREFSERV = s.BDREFSERV)";
        if (FCodTer > 0)
            onde += " and s.BDCODTER = " + std::to_string(FCodTer);
        if (!ClasseAutonomos.empty())
            onde += " and " + ClasseAutonomos;
        CommandText(SqlContratoDoServico(onde + " order by s.BDCODTER",
                                         "(select sum(coalesce(x.BDVALORSERV, 0)) from QRH_BASE_TSERVTERC x where "
                                         "x.BDCODEMP = s.BDCODEMP and x.BDCODTER = s.BDCODTER and x.BDREFSERV = "
                                         "s.BDREFSERV)"));
    }
    //! The services of the month (the self-employed rows only).
    Currency getValServ() override { return FAutonomos && !Eof() ? FN("BDVALORSERV").AsCurrency() : Currency(); }

private:
    TIntCalc_AnualConf *FIntCalc;
};

bool TIntCalc::EhConsultaAnualConfiguravel() {
    TIntCalc *raiz = Raiz();
    if (dynamic_cast<TIntCalc_AnualConf *>(raiz))
        return true;
    return raiz->Owner() && SameText(raiz->Owner()->ClassName(), "TfrFiltroConsultaAnualConfiguravel");
}

TIntCalc_AnualConf::TIntCalc_AnualConf(TComponent *AOwner) : TIntCalc(AOwner) {
    FContratos.reset(TCalculo::Create<TCalculoConsultaAnual>(nullptr, this));
    FCodCol = 0;
}

// The contract data set goes first: it unlinks this interpreter on its way out.
TIntCalc_AnualConf::~TIntCalc_AnualConf() {
    LiberaDadosAssumidos();
    FContratos.reset();
}

bool TIntCalc_AnualConf::Executar(bool prColCon, int prEmp, int prRef_AAAAMM, TDateTime prDataIni, TDateTime prDataFim,
                                  int prPer, const std::string & /*prWhereEmpresas*/, const std::string &prCodCla) {
    FTipoPerApuracao = prPer;
    // The self-employed workers' rows: the employee readers of the run find nobody (an employee of a third
    // party's code lends him nothing).
    FContratos->FAutonomos = !prColCon;
    FContratos->FCodTer = prColCon ? 0 : FCodCol;
    FContratos->ClasseAutonomos =
        prColCon || prCodCla.empty()
            ? ""
            : "coalesce(rh.BDCODCLA, 0) in (select BDCODCLA from QRH_BASE_TCLASSE where " + prCodCla + ")";
    SetColaborador(prEmp, 0);
    TParCalculo filtro;
    filtro.wClasse = prColCon ? prCodCla : "";
    TTabelasCalculo tabelas;
    const std::string empresa = "BDCODEMP = " + std::to_string(prEmp);
    const std::string colaborador = !prColCon     ? "BDCODCOL = -1"
                                    : FCodCol > 0 ? "BDCODCOL = " + std::to_string(FCodCol)
                                                  : "";
    FContratos->FreeCalc();
    FContratos->Select_Calc(Owner(), prRef_AAAAMM, empresa, colaborador, &tabelas, filtro, prDataIni, prDataFim);
    FContratos->FTabelas = nullptr; // the bundle lives only for the selection
    return true;
}

TRHCOLAB_CONTR &TIntCalc_AnualConf::Contratos() { return ContratosEmUso(); }

void TIntCalc_AnualConf::SetCampoFormulaConfig(const std::string &prCampoFormula, const std::string &prCampoSequencial,
                                               const std::string &prCampoQuadro, const std::string &prTabelaQuadro,
                                               bool prPorQuadro) {
    FCampoFormulaConfig = prCampoFormula;
    FCampoSequencialConfig = prCampoSequencial;
    FCampoQuadroConfig = prCampoQuadro;
    FTabelaQuadroConfig = prTabelaQuadro;
    FPorQuadroConfig = prPorQuadro;
}

TSQLMGR &TIntCalc_AnualConf::DAOFormulas() {
    if (!FDAOFormulas)
        FDAOFormulas.reset(TSQLMGR::CreateMgr(nullptr));
    return *FDAOFormulas;
}

void TIntCalc_AnualConf::AssumeDadosDe(TIntCalc_AnualConf &prOrigem) {
    TCalculoConsultaAnual &c = *prOrigem.FContratos;
    FContratosAssumidos = &c;
    // The contracts carry the company parameters, the register and the month's readers the names read.
    c.VinculaIntCalc(this);
    SetContrato(&c);
    SetVerbasCalc(c.FVerbas);
    SetVerbasEspeciais(c.FVerbasEspeciais);
    FVerbasOutras = prOrigem.FVerbasOutras;
    SetVerbasManuais(prOrigem.FVerbasManuais);
    SetDaoSit(c.FDAOSitCol.get());
    SetDaoFer(c.FDAOFerias.get());
    FDAOFerRef = c.FDAOFeriasRef.get();
    FDAOApValeTrans = c.FDAOApValTrans.get();
    FDAOApValeRef = c.FDAOApValRef.get();
    FTipoPerApuracao = prOrigem.FTipoPerApuracao;
    FNaoCalculaIRMesmaCompetencia = false;
    c.FDAO13Salario = _FDAO13Salario;
    c.FDAOAd13Salario = _FDAOAd13Salario;
    c.FDAOAd13FichaRais = _FDAOAd13FichaRais;
    c.FDAO13FichaRais = _FDAO13FichaRais;
}

void TIntCalc_AnualConf::LiberaDadosAssumidos() {
    // Contracts that went first have unlinked this interpreter already: nothing of theirs is touched then.
    if (FContratosAssumidos && FVinculado && FColCon == FContratosAssumidos) {
        TCalculoConsultaAnual &c = *FContratosAssumidos;
        c.FDAO13Salario = c.FDAOAd13Salario = c.FDAOAd13FichaRais = c.FDAO13FichaRais = nullptr;
        DesvinculaCalculo();
        c.DesvinculaIntCalc(this);
    }
    FContratosAssumidos = nullptr;
    FVerbasOutras = nullptr;
    FVerbasManuais = nullptr;
    FDAOApValeTrans = FDAOApValeRef = nullptr;
    _FDAO13Salario = _FDAOAd13Salario = _FDAOAd13FichaRais = _FDAO13FichaRais = nullptr;
}

Variant TIntCalc_AnualConf::Avalia(const std::string &prFormula) {
    TCalculoConsultaAnual &c = ContratosEmUso();
    if (c.Eof())
        throw EInternalError("TIntCalc_AnualConf.Avalia: nenhum contrato posicionado");
    // A fresh state for each employee and month: what the cache keeps for one is never another's answer.
    SetReferencia(c.FReferencia);
    SetContrato(&c);
    SetColaborador(c.GetCODEMP(), c.GetCODCOL());
    FVerbasCalc = c.FVerbas;
    FVerbasEspeciais = c.FVerbasEspeciais;
    IniciaVariaveis();
    const std::string prefixo =
        "Colaborador " + std::to_string(c.GetCODCOL()) + ", " + MesAnoTexto(c.FReferencia) + ": ";
    ErrorPrefix = prefixo;
    try {
        return Execute(prFormula, c.GetCODEMP(), std::to_string(c.FReferencia),
                       FormatDateTime("dd/mm/yyyy", c.FDataIni), FormatDateTime("dd/mm/yyyy", c.FDataFim),
                       FTipoPerApuracao, "BDCODEMP = " + std::to_string(c.GetCODEMP()), nullptr);
    } catch (const EDadosInvalidos &e) {
        // A name's own error does not say whose month it was; the parser's errors already do.
        if (std::string_view(e.what()).find(prefixo) != std::string_view::npos)
            throw;
        throw EDadosInvalidos(prefixo + e.what());
    }
}

void TIntCalc_AnualConf::ConfereFormula(const std::string &prFormula) {
    if (Trim(prFormula).empty())
        throw EDadosInvalidos("Informe a fórmula da consulta");
    using namespace parser_formula_tree;
    const CompiledFormulaPtr f = CompileFormula(prFormula);
    const TVocabulario &vocabulario = TVocabulario::Instancia();
    for (const NameRef &n : f->names)
        if (!vocabulario.Procura(n.written)) {
            int linha = 0, coluna = 0;
            PositionToLineColumn(f->text, n.pos, linha, coluna);
            throw EParserError(EParserError::Kind::UnknownName, "", "Nome desconhecido: " + n.written, f->text, linha,
                               coluna);
        }
    TIntCalc(nullptr).BindNames(*f);
    // A formula given as a text argument ("qtdmesesant(1, 'salmes > 0')") runs month by month too: its
    // names are checked now, not when the first month reaches it.
    for (const NameRef &n : f->names) {
        const TArgumentosNome *declarados = vocabulario.Argumentos(n.id);
        for (uint32_t i = 0; declarados && i < n.arg_count; ++i) {
            const uint32_t no = f->arg_nodes[n.first_arg + i];
            if (declarados->Tipo(i) != TTipoArgumento::taFormula || no == NoNode ||
                f->nodes[no].kind != NodeKind::Literal)
                continue;
            const Variant &texto = f->literals[f->nodes[no].a];
            if (texto.Type() == VarType::Text)
                ConfereFormula(texto.AsString());
        }
    }
}

// --- the consultation -------------------------------------------------------------------------------------

std::optional<Currency> TLinhaConsultaAnual::Total() const {
    Currency total;
    for (const std::optional<Variant> &v : Meses) {
        if (!v)
            continue;
        switch (v->Type()) {
        case VarType::Integer:
        case VarType::Money:
        case VarType::Real:
            total += v->AsCurrency();
            break;
        default:
            return std::nullopt;
        }
    }
    return total;
}

TConsultaAnualConfiguravel::TConsultaAnualConfiguravel() : FIntCalc(new TIntCalc_AnualConf(this)) {}

std::vector<TLinhaConsultaAnual> TConsultaAnualConfiguravel::Executa(int prAno, const std::string &prFormula,
                                                                     int prCodEmp, int prCodCol) {
    FIntCalc->ConfereFormula(prFormula);
    std::vector<int> empresas;
    if (prCodEmp > 0) {
        empresas.push_back(prCodEmp);
    } else {
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        q->CommandText("select BDCODEMP from TEMPRESAS order by BDCODEMP");
        for (q->First(); !q->Eof(); q->Next())
            empresas.push_back(q->Fields(0).AsInteger());
    }
    FIntCalc->SetCodCol(prCodCol);
    std::vector<TLinhaConsultaAnual> linhas;
    auto linhaDe = [&](int emp, int col) -> TLinhaConsultaAnual & {
        for (TLinhaConsultaAnual &l : linhas)
            if (l.CodEmp == emp && l.CodCol == col)
                return l;
        return linhas.emplace_back(TLinhaConsultaAnual{emp, col, "", {}, {}});
    };
    for (int mes = 1; mes <= 12; ++mes) {
        const int ref = prAno * 100 + mes;
        for (int emp : empresas) {
            FIntCalc->Executar(true, emp, ref, PrimeiroDiaMes(ref), UltimoDiaMes(ref), 0, "", "");
            TRHCOLAB_CONTR &contratos = FIntCalc->Contratos();
            for (contratos.First(); !contratos.Eof(); contratos.Next()) {
                TLinhaConsultaAnual &l = linhaDe(contratos.GetCODEMP(), contratos.GetCODCOL());
                l.Nome = contratos.GetNOMCOL();
                try {
                    l.Meses[mes - 1] = FIntCalc->Avalia(prFormula);
                } catch (const EDadosInvalidos &e) { // the formula's own errors: the month stays empty
                    l.Erros.push_back(e.what());
                } catch (const EConvertError &e) {
                    l.Erros.push_back(FIntCalc->ErrorPrefix + e.what());
                }
            }
        }
    }
    FIntCalc->Contratos().FreeCalc();
    std::sort(linhas.begin(), linhas.end(), [](const TLinhaConsultaAnual &a, const TLinhaConsultaAnual &b) {
        return a.CodEmp != b.CodEmp ? a.CodEmp < b.CodEmp : a.CodCol < b.CodCol;
    });
    return linhas;
}

} // namespace folha
