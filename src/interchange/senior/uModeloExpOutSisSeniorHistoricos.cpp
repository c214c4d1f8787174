// Senior history files: position (1015, R038HCA), cost centre (1017, R038CCU), schedule (1099,
// R038HOR_JOV), union (1020, R038HSI), branch (1021, R038HFI) and salary (1030, R038HSA). Each writes one
// line per change of its value, dated from when the new value holds.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "platform/Referencia.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

using namespace senior;

namespace {
std::string S(int n) { return std::to_string(n); }
} // namespace

// --- 1015 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1015HistoricoCargo() {
    const std::string sql =
        "select DIA.BDCODEMP, DIA.BDCONTRCOL, DIA.BDCODCOL, DIA.BDDATACOL, VINC.BDCODPLAFUC, VINC.BDCODTFUC, "
        "MOT.BDDESCMAS, CALCDIA.BDCODMAS from QRH_EMP_TCOLCON_DIA DIA left outer join QRH_EMP_TCOL_VINCDIA VINC on "
        "(VINC.BDCODEMP = DIA.BDCODEMP) and (VINC.BDCODCOL = DIA.BDCODCOL) and (VINC.BDDATACOL = DIA.BDDATACOL) left "
        "outer join QRH_EMP_TCOLCON_CALCDIA CALCDIA on (CALCDIA.BDCODEMP = DIA.BDCODEMP) and (CALCDIA.BDCODCOL = "
        "DIA.BDCODCOL) and (CALCDIA.BDDATACOL = DIA.BDDATACOL) left outer join QRH_BASE_TMOTAUMSAL MOT on "
        "(MOT.BDCODMAS = CALCDIA.BDCODMAS)" +
        GetWhereEmpFun("DIA.BDCODEMP", "DIA.BDCODCOL", "", "") + " order by DIA.BDCODEMP, DIA.BDCODCOL, DIA.BDDATACOL";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1015HistoricoCargo(d); }, "R038HCA", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1015HistoricoCargo(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do Colaborador",
                      "DATALT - Data da Alteração do Cargo", "ESTCAR - Código da Estrutura de Cargos",
                      "CODCAR - Código do Novo Cargo", "CODMOT - Motivo da Alteração do Cargo"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    auto MudouCargo = [&] {
        const std::string chave = S(emp) + "." + S(col) + "." + S(Int(d, "BDCODPLAFUC")) + "." + S(Int(d, "BDCODTFUC"));
        if (chave == FChaveRegAnt)
            return false;
        FChaveRegAnt = chave;
        return true;
    };
    if (!MudouCargo())
        return "";
    auto GetCodEstruturaCargo = [&] { return Zeros(GetTrocaPlanoFuncao(Int(d, "BDCODPLAFUC")), 3); };
    auto GetCodCargo = [&]() -> std::string {
        const std::string cargo = GetTrocaFuncao(Int(d, "BDCODPLAFUC"), Int(d, "BDCODTFUC"));
        if (!cargo.empty())
            return cargo;
        Atencao("Não foi possível identificar o \"Código do Cargo\". Empresa " + S(emp) + "; Colaborador " + S(col) +
                ".");
        return "0";
    };
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(Int(d, "BDCONTRCOL")), S(col),
                  GetDataFormatada(d.FN("BDDATACOL")), GetCodEstruturaCargo(), GetCodCargo(),
                  Zeros(Int(d, "BDCODMAS"), 3)});
}

// --- 1017 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1017HistoricoCCusto() {
    const std::string sql =
        "select prepcalc.BDCODEMP, prepcalc.BDCODCOL, prepcalc.bddataentrada, prepcalc.BDCODCENTRO, "
        "prepcalc.BDCODTPCC from qrhf_emp_tprepfn prepcalc" +
        GetWhereEmpFun("prepcalc.BDCODEMP", "prepcalc.BDCODCOL", "", "") +
        " order by prepcalc.BDCODEMP, prepcalc.BDCODCOL, prepcalc.bddataentrada";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1017HistoricoCCusto(d); }, "R038CCU", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1017HistoricoCCusto(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do Colaborador",
                      "DATALT - Data da Alteração do CCusto", "CODCC  - Código do Novo CCusto"});
    TDAOFactory &d = *prDados;
    if (Int(d, "BDCODTPCC") == 0)
        return "";
    auto GetCodCCusto = [&] { return GetTrocaCCusto(Int(d, "BDCODCENTRO"), Int(d, "BDCODTPCC")); };
    return Linha({S(GetTrocaEmpresa(Int(d, "BDCODEMP"))), GetTipoColaborador(0), S(Int(d, "BDCODCOL")),
                  GetDataFormatada(d.FN("BDDATAENTRADA")), GetCodCCusto()});
}

// --- 1099 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1099JovHistoricoHorario() {
    const std::string sql =
        "select DIA.BDCODEMP, DIA.BDCONTRCOL, DIA.BDCODCOL, DIA.BDDATACOL,       VINC.BDCODPQUA, VINC.BDCODQH,        "
        "CALC.BDHORASMENSAISCOL, CALC.BDHORASSEMANAISCOL, CALC.BDHORASDIARIASCOL  from QRH_EMP_TCOLCON_DIA DIA left "
        "outer join QRH_EMP_TCOL_VINCDIA VINC on (VINC.BDCODEMP = DIA.BDCODEMP) and (VINC.BDCODCOL = DIA.BDCODCOL) and "
        "(VINC.BDDATACOL = DIA.BDDATACOL) left outer join QRH_EMP_TCOLCON_REF ref on (ref.BDCODEMP = vinc.BDCODEMP) "
        "and "
        "(ref.BDCODCOL = vinc.BDCODCOL)  and (ref.BDREFCOL = vinc.BDREFCOL)  LEFT OUTER JOIN QRHF_EMP_TCOL_CALC CALC "
        "ON "
        "CALC.BDCODEMP = ref.BDCODEMP AND CALC.BDCODCOL = ref.BDCODCOL AND CALC.BDREFCOL  = ref.BDREFCOL " +
        GetWhereEmpFun("DIA.BDCODEMP", "DIA.BDCODCOL", "", "") + " order by DIA.BDCODEMP, DIA.BDCODCOL, DIA.BDDATACOL";
    SalvaTextoArquivoProjeto("Outros Sistemas R038HOR_JOV.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1099JovHistoricoHorario(d); }, "R038HOR_JOV", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1099JovHistoricoHorario(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do Colaborador",
                      "DATALT - Data da Alteração do Horario", "CODHOR - Código do Novo Horario",
                      "CGRMEN - Carga Mensal"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    auto MudouHorario = [&] {
        const std::string chave = S(emp) + "." + S(col) + "." + S(Int(d, "BDCODPQUA")) + "." + S(Int(d, "BDCODQH"));
        if (chave == FChaveRegAnt)
            return false;
        FChaveRegAnt = chave;
        return true;
    };
    if (!MudouHorario() || Int(d, "BDCODQH") == 0)
        return "";
    auto GetCodHorario = [&] { return GetTrocaCCusto(Int(d, "BDCODPQUA"), Int(d, "BDCODQH")); };
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(Int(d, "BDCONTRCOL")), S(col),
                  GetDataFormatada(d.FN("BDDATACOL")), GetCodHorario(),
                  GetValorFormatado(d.FN("BDHORASMENSAISCOL").AsFloat())});
}

// --- 1020 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1020HistoricoSindicato() {
    const std::string sql = "select VINC.BDCODEMP, VINC.BDCONTRCOL, VINC.BDCODCOL, VINC.BDREFCOL, VINC.BDCODSINTRAB "
                            "from QRH_EMP_TCOL_VINC VINC" +
                            GetWhereEmpFun("VINC.BDCODEMP", "VINC.BDCODCOL", "", "") +
                            " order by VINC.BDCODEMP, VINC.BDCODCOL, VINC.BDREFCOL";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1020HistoricoSindicato(d); }, "R038HSI", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1020HistoricoSindicato(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do Colaborador",
                      "DATALT - Data da Alteração do Sindicato", "CODSIN -  Código do Sindicato",
                      "SOCSIN - Sócio do Sindicato"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    auto MudouSindicato = [&] {
        const std::string chave = S(emp) + "." + S(col) + "." + S(Int(d, "BDCODSINTRAB"));
        if (chave == FChaveRegAnt)
            return false;
        FChaveRegAnt = chave;
        return true;
    };
    if (!MudouSindicato())
        return "";
    auto GetDataAlteracao = [&] { return GetDataFormatada(PrimeiroDiaMes(Int(d, "BDREFCOL"))); };
    auto GetSocioSindicato = [] { return std::string("N"); };
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(Int(d, "BDCONTRCOL")), S(col), GetDataAlteracao(),
                  Zeros(Int(d, "BDCODSINTRAB"), 2), GetSocioSindicato()});
}

// --- 1021 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1021HistoricoFilial() {
    const std::string sql =
        "select COLCON.BDCODEMP as BDCODEMPORIG, COLCON.BDCODCOL as BDCODCOLORIG, COLCON.BDDATAADMCOL as BDDATATRF, "
        "COLCON.BDCODEMP as BDCODEMPDEST, COLCON.BDCODCOL as BDCODCOLDEST, 1 as BDCODPTRAN, ADM.BDFICHAREGCOL, "
        "ADM.BDTIPOADMCOL from QRH_EMP_TCOLCON COLCON left outer join VW_QRH_EMP_TCOL_ADM ADM on (ADM.BDCODEMP = "
        "COLCON.BDCODEMP) and (ADM.BDCODCOL = COLCON.BDCODCOL)" +
        GetWhereEmpFun("COLCON.BDCODEMP", "COLCON.BDCODCOL", "", "") + " union all" +
        " select TRANS.BDCODEMPORIG, TRANS.BDCODCOLORIG, TRANS.BDDATATRF," +
        " TRANS.BDCODEMPDEST, TRANS.BDCODCOLDEST, TRANS.BDCODPTRAN," + " ADM.BDFICHAREGCOL, ADM.BDTIPOADMCOL" +
        " from QRH_EMP_TTRANSCOL TRANS" +
        " left outer join VW_QRH_EMP_TCOL_ADM ADM on (ADM.BDCODEMP = TRANS.BDCODEMPDEST) and (ADM.BDCODCOL = "
        "TRANS.BDCODCOLDEST)" +
        GetWhereEmpFun("TRANS.BDCODEMPORIG", "TRANS.BDCODCOLORIG", "", "") + " order by 1, 2, 3";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1021HistoricoFilial(d); }, "R038HFI", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1021HistoricoFilial(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do Colaborador",
                      "DATALT - Data da Alteração da Filial", "EMPATU - Código da Nova Empresa",
                      "CADATU - Código do Novo Cadastro", "CODFIL - Código da Nova Filial", "TIPADM - Tipo de Admissão",
                      "FICREG - Número da Ficha Registro", "ADMESO - Tipo de admissão do trabalhador"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMPORIG"), col = Int(d, "BDCODCOLORIG");
    const int tipoAdm = Int(d, "BDTIPOADMCOL"), transf = Int(d, "BDCODPTRAN");
    auto GetTipoAdmissao = [&]() -> std::string {
        if (tipoAdm == 1 || tipoAdm == 2 || tipoAdm == 5 || tipoAdm == 6)
            return S(tipoAdm);
        if (transf == 303 || transf == 305 || transf == 307 || transf == 309)
            return "3";
        if (transf == 302 || transf == 304 || transf == 306 || transf == 308)
            return "4";
        Atencao("Não foi possível identificar o \"Tipo de Admissão\", exportando como \"1 - Primeiro Emprego\". "
                "Empresa " +
                S(emp) + "; Colaborador " + S(col) + ".");
        return "1";
    };
    auto GetTipoAdmissaoeSocial = [&]() -> std::string {
        switch (transf) {
        case 1:
            return "1";
        case 306:
        case 307:
            return "2";
        case 308:
        case 309:
            return "3";
        case 302:
        case 303:
        case 304:
        case 305:
            return "9";
        default:
            return "";
        }
    };
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), GetDataFormatada(d.FN("BDDATATRF")),
                  S(GetTrocaEmpresa(Int(d, "BDCODEMPDEST"))), S(Int(d, "BDCODCOLDEST")), "0",
                  Zeros(GetTipoAdmissao(), 2), TString_JOV::GetRetornaSoNumeros(Txt(d, "BDFICHAREGCOL")),
                  Zeros(GetTipoAdmissaoeSocial(), 2)});
}

// --- 1030 -------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1030HistoricoSalario() {
    const std::string sql =
        "select CALCDIA.BDCODEMP, CALCDIA.BDCONTRCOL, CALCDIA.BDCODCOL, CALCDIA.BDDATACOL, CALCDIA.BDSALBASECOL, "
        "MOT.BDDESCMAS, CALC.BDTIPOCOL, CALCDIA.BDCODMAS  from QRH_EMP_TCOLCON_CALCDIA CALCDIA left outer join "
        "QRH_BASE_TMOTAUMSAL MOT on (MOT.BDCODMAS = CALCDIA.BDCODMAS) left outer join QRHF_EMP_TCOL_CALC CALC on "
        "(CALC.BDCODEMP = CALCDIA.BDCODEMP) and (CALC.BDCODCOL = CALCDIA.BDCODCOL)" +
        GetWhereEmpFun("CALCDIA.BDCODEMP", "CALCDIA.BDCODCOL", "", "") +
        " order by CALCDIA.BDCODEMP, CALCDIA.BDCODCOL, CALCDIA.BDDATACOL";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1030HistoricoSalario(d); }, "R038HSA", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1030HistoricoSalario(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo Colaborador", "NUMCAD - Cadastro do colaborador",
                      "DATALT - Data da Alteração", "SEQALT - Sequência do reajuste", "CODMOT - Motivo da Alteração",
                      "VALSAL - Salário Atual", "TIPSAL - Tipo do Salário", "PERREA - % de Reajuste Concedido"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    const Currency salario = d.FN("BDSALBASECOL").AsCurrency();
    auto MudouSalario = [&] {
        const std::string prefixo = S(emp) + "." + S(col) + ".";
        const std::string chave = prefixo + salario.ToString(4);
        if (chave == FChaveRegAnt)
            return false;
        if (FChaveRegAnt.rfind(prefixo, 0) != 0)
            FSequencial = 0;
        FChaveRegAnt = chave;
        return true;
    };
    if (!MudouSalario())
        return "";
    ++FSequencial;
    const std::string onde = " Empresa " + S(emp) + "; Colaborador " + S(col) + ".";
    auto GetTipoSalario = [&]() -> std::string {
        switch (Int(d, "BDTIPOCOL")) {
        case 0:
            return "1";
        case 1:
            return "3";
        case 2:
            return "2";
        case 3:
            return "4";
        case 4:
            Informativo("Exportando \"Tipo do Salário\" como \"2 - Horista\" por não possuir opção \"Horista "
                        "especial\"." +
                        onde);
            return "2";
        default:
            Atencao("Não foi possível identificar o \"Tipo do Salário\", exportando como \"1 - Mensalista\"." + onde);
            return "1";
        }
    };
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(Int(d, "BDCONTRCOL")), S(col),
                  GetDataFormatada(d.FN("BDDATACOL")), Zeros(FSequencial, 2), Zeros(Int(d, "BDCODMAS"), 3),
                  GetValorFormatado(salario), GetTipoSalario(), ""});
}

} // namespace folha
