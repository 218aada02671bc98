# bash completion for coinwick(1)                            -*- shell-script -*-
# The commands, their options and the options' choices are those of `coinwick COMMAND
# --help` (tests/package/completion_test checks that they agree). Account and type codes
# come from the data set named on the line through the program's own CSV reports; nothing
# read from a file is ever run.

_coinwick_options() {
    local -a options
    case $1 in
    report)
        options=(--help --from --to --type --reconciled --account --all-reconciled --search \
            --printer-codes --encoding --format --password-file) ;;
    chart)
        options=(--help --from --to --type --reconciled --account --format --encoding \
            --password-file) ;;
    export)
        options=(--help --account --password-file) ;;
    import)
        options=(--help --dry-run --undo --default-type --password-file --date-column \
            --description-column --description-column2 --amount-column --debit-column \
            --credit-column --type-column --balance-column --skip-lines --year-digits \
            --date-order --date-separator --decimal-mark --reversed-signs --detect-layout) ;;
    *)
        options=(--help --version) ;;
    esac
    printf '%s\n' "${options[@]}"
}

# Options that take no value.
_coinwick_is_flag() {
    case $1 in
    --help | -h | --version | --all-reconciled | --printer-codes | --dry-run | --undo | \
        --reversed-signs | --detect-layout)
        return 0 ;;
    esac
    return 1
}

# The data sets of the folder the program would use: NAME for each NAME.CW whose name the
# program takes (letters and digits).
_coinwick_data_sets() {
    local folder=${COINWICK_DATA:-.} file
    for file in "$folder"/*.CW; do
        [[ -f $file ]] || continue
        file=${file##*/}
        file=${file%.CW}
        [[ $file =~ ^[[:alnum:]]{1,8}$ ]] && echo "$file"
    done
}

# Word $1 as the shell hands it to the program: its quotes and backslashes taken off and,
# with $2 set, a leading "~/" as the home folder (where the shell expands it); nothing in
# it is run.
_coinwick_dequote() {
    local word=$1 plain="" quote="" char i
    if [[ -n $2 && $word == "~/"* ]]; then
        plain=$HOME
        word=${word:1}
    fi
    for ((i = 0; i < ${#word}; i++)); do
        char=${word:i:1}
        if [[ $quote == "'" ]]; then
            [[ $char == "'" ]] && quote="" || plain+=$char
        elif [[ $char == '\' && (-z $quote || ${word:i+1:1} == [\"\\\$\`]) ]]; then
            plain+=${word:i+1:1}
            ((++i))
        elif [[ $char == [\"\'] && (-z $quote || $char == "$quote") ]]; then
            [[ -z $quote ]] && quote=$char || quote=""
        else
            plain+=$char
        fi
    done
    printf '%s' "$plain"
}

# The account (a) or type (t) codes of data set $2, as program $1 reports them; codes that
# are not only letters and digits are left out rather than typed into the line.
_coinwick_codes() {
    local report=summary field=2 code rest data_set
    [[ $3 == t ]] && report=types field=1
    data_set=$(_coinwick_dequote "$2")
    [[ -n $data_set ]] || return
    local -a password=()
    [[ -n $4 ]] && password=(--password-file "$4")
    "$1" report "$report" "$data_set" --format csv "${password[@]}" 2>/dev/null </dev/null |
        tail -n +2 | while IFS=, read -r code rest; do
            [[ $field == 2 ]] && code=${rest%%,*}
            code=${code%$'\r'}
            code=${code%\*}
            [[ $code =~ ^[[:alnum:]]+$ ]] && echo "$code"
        done
}

# The choices of option $2 of command $1; none for a free value.
_coinwick_choices() {
    local -a choices=()
    case $2 in
    --reconciled) choices=(R U B) ;;
    --encoding) choices=(cp437 utf-8 iso-8859-1 ascii) ;;
    --format) if [[ $1 == chart ]]; then choices=(svg text); else choices=(text csv); fi ;;
    --year-digits) choices=(2 4) ;;
    --date-order) choices=(DMY MDY YMD) ;;
    --date-separator) choices=(/ . -) ;;
    --decimal-mark) choices=(. ,) ;;
    esac
    printf '%s\n' "${choices[@]}"
}

# The first positional's choices: the report, chart or export format names.
_coinwick_names() {
    case $1 in
    report) printf '%s\n' types regulars budget summary transactions income progress ;;
    chart) printf '%s\n' money budget balance ;;
    export) printf '%s\n' journal csv ;;
    esac
}

# COMPREPLY: the candidates on standard input that start with the word typed, or with it
# in capitals as the program takes names and codes, taken as they are (compgen -W would
# expand them).
_coinwick_reply() {
    local candidate
    while IFS= read -r candidate; do
        [[ -n $candidate && ($candidate == "$1"* || $candidate == "${1^^}"*) ]] &&
            COMPREPLY+=("$candidate")
    done
}

_coinwick_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_coinwick() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]}
    local -a words=()
    local i word command="" data_set="" password="" value_of=""
    # "--opt=value" comes as three words ("--opt", "=", "value"): joined again.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == "=" && ${#words[@]} -gt 0 ]]; then
            words[${#words[@]} - 1]+="="
            continue
        fi
        if [[ ${#words[@]} -gt 0 && ${words[${#words[@]} - 1]} == --*= ]]; then
            words[${#words[@]} - 1]+=$word
            continue
        fi
        words+=("$word")
    done
    if [[ $cur == "=" ]]; then
        value_of=${words[${#words[@]} - 1]}
        cur=""
    elif [[ ${#words[@]} -gt 0 && ${words[${#words[@]} - 1]} == --*= ]]; then
        value_of=${words[${#words[@]} - 1]%=}
        unset 'words[${#words[@]}-1]'
    fi

    local -a positionals=()
    local expecting="" undo=""
    for word in "${words[@]}"; do
        if [[ -n $expecting ]]; then
            [[ $expecting == --password-file ]] && password=$(_coinwick_dequote "$word" home)
            expecting=""
        elif [[ $word == --*=* ]]; then
            [[ ${word%%=*} == --password-file ]] && password=$(_coinwick_dequote "${word#*=}")
        elif [[ $word == -* ]]; then
            [[ $word == --undo ]] && undo=1
            _coinwick_is_flag "$word" || expecting=$word
        elif [[ -z $command ]]; then
            command=$word
        else
            positionals+=("$word")
        fi
    done
    [[ -z $value_of ]] && value_of=$expecting
    case $command in
    import) data_set=${positionals[0]} ;;
    *) data_set=${positionals[1]} ;;
    esac

    COMPREPLY=()
    if [[ -n $value_of ]]; then
        case $value_of in
        --password-file) _coinwick_files "$cur" ;;
        --account) _coinwick_reply "$cur" < <(_coinwick_codes "$program" "$data_set" a "$password") ;;
        --type | --default-type)
            _coinwick_reply "$cur" < <(_coinwick_codes "$program" "$data_set" t "$password") ;;
        *) _coinwick_reply "$cur" < <(_coinwick_choices "$command" "$value_of") ;;
        esac
    elif [[ $cur == -* ]]; then
        _coinwick_reply "$cur" < <(_coinwick_options "$command")
    elif [[ -z $command ]]; then
        _coinwick_reply "$cur" < <(printf '%s\n' report chart import export)
    else
        case $command:${#positionals[@]} in
        report:0 | chart:0 | export:0) _coinwick_reply "$cur" < <(_coinwick_names "$command") ;;
        report:1 | chart:1 | export:1 | import:0) _coinwick_reply "$cur" < <(_coinwick_data_sets) ;;
        import:1)
            _coinwick_reply "$cur" < <(_coinwick_codes "$program" "$data_set" a "$password") ;;
        import:2) [[ -z $undo ]] && _coinwick_files "$cur" ;;
        esac
    fi
}

complete -F _coinwick coinwick
