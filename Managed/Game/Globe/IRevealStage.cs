// A stage of a staged reveal panel: a switchable component that takes the panel's value when a
// reveal starts.
public interface IRevealStage
{
    float RevealValue { get; set; }
}
