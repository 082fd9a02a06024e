// The game's fixed names: scene objects found by name, player-argument keys, the texts the
// levels are built with, and the sprite toolkit's shaders, paths and sprites. The game code, the
// toolkit (Assembly-CSharp-firstpass compiles this file in) and the content builders read them
// from here: vorna-worldgen compiles this file in, names its objects with it, and replaces every
// "@name:<constant>" string of a bundle text by that constant's text, so a level and the code
// that searches it agree; vorna-spritetool refuses a sheet whose sprites, clips or shader are not
// among these texts. Keep one name per role; add new ones beside the others of their kind.
public static class GameNames
{
    // Scene objects found by name.
    public const string AIManagerObject = "AIManager";
    public const string WarDirectorObject = "WarDirector";
    public const string StatusGroupObject = "StatusGroup";
    public const string RocketContainerObject = "RocketContainer";
    // The parent of every nation and alliance object the world generator writes.
    public const string WorldObject = "World";
    public const string NeutralRegionObject = "Neutral";
    // The region of an alliance's home nations: the prefix and the alliance's number.
    public const string RegionObjectPrefix = "Region";
    // A nation's object: the prefix and its index in three digits ("N007").
    public const string NationObjectPrefix = "N";
    // An alliance's object: the prefix and its number ("Alliance3"), as its member name.
    public const string AllianceObjectPrefix = "Alliance";

    // The war level's player arguments ("key=value").
    public const string SeedKey = "seed";
    public const string NationsKey = "nations";
    public const string AlliancesKey = "alliances";
    public const string ScriptKey = "script";
    public const string TimeScaleKey = "timescale";
    public const string TimeCapKey = "minutes";
    public const string CheckKey = "check";
    public const string RetaliationKey = "retaliation";
    public const string EventsKey = "events";

    // The scripted human sides.
    public const string PassiveScript = "passive";
    public const string EscalateScript = "escalate";

    // The first level of the game bundle: its path in the build settings.
    public const string WarLevelPath = "Assets/Scenes/AIWar.vorna";
    public const string GlobeWarLevelPath = "Assets/Scenes/GlobeWar.vorna";

    // The sprite toolkit's shaders: straight alpha, and for collections that premultiply.
    public const string SpriteShader = "Toolkit2D/Sprite";
    public const string SpriteShaderPremultiplied = "Toolkit2D/Sprite Premultiplied";
    // Its text shader: atlas alpha times the vertex colour.
    public const string TextShader = "Toolkit2D/Text";
    // The hidden object that commits queued texts, and the catch-all screen rule of its camera.
    public const string ToolkitUpdateManagerObject = "Toolkit2D Update Manager";
    public const string CatchAllScreenRule = "Any screen";
    // Its resources paths: the settings asset, and the prefix of assets stored under a key.
    public const string ToolkitSettingsPath = "toolkit2d/settings";
    public const string ToolkitKeyedAssetPrefix = "toolkit2d/keyed/";
    // Its default platform scales.
    public const string PlatformScale1x = "1x";
    public const string PlatformScale2x = "2x";
    public const string PlatformScale4x = "4x";

    // The game's sprite collection (Samples/Game/Sprites/GameSprites.json) and its sprites.
    public const string GameSpritesCollection = "GameSprites";
    public const string ButtonSprite = "Button";
    public const string ButtonPressedSprite = "ButtonPressed";
    public const string PanelSprite = "Panel";
    public const string GaugeTrackSprite = "GaugeTrack";
    public const string GaugeFillSprite = "GaugeFill";
    public const string ArrowLeftSprite = "ArrowLeft";
    public const string ArrowRightSprite = "ArrowRight";
    public const string NationMarkerSprite = "NationMarker";
    public const string TargetRingSprite = "TargetRing";
    public const string CloseSprite = "Close";
    public const string PauseSprite = "Pause";
    public const string PlaySprite = "Play";
    public const string ImpactSprite0 = "Impact0";
    public const string ImpactSprite1 = "Impact1";
    public const string ImpactSprite2 = "Impact2";
    // Its clips.
    public const string ImpactClip = "Impact";

    // The game flow's services: scene objects found by name, resource paths and the texts that
    // name files.
    public const string SceneBootstrapObject = "SceneBootstrap";
    public const string SoundManagerObject = "GameSoundManager";
    public const string ProgressRecordObject = "ProgressRecord";
    public const string CircleOutlineObject = "CircleOutline";
    // The component type the first dialog prefab's path also names, and the two prefab paths:
    // the first for a device whose generation names the family marker, the second for others.
    public const string MessageDialogType = "MessageDialog";
    public const string MessageDialogPrefabA = "MessageDialog";
    public const string MessageDialogPrefabB = "MessageDialogCompact";
    // The screen-state controller of the globe, found on the kept screen root by its type name.
    public const string ScreenStateControllerType = "ScreenStateController";
    // A generation whose engine name holds this text keeps the B roots.
    public const string DeviceFamilyMarker = "iPad";
    // The database shipped in the streaming-assets folder, its name with the separator in front.
    public const string DatabaseFileName = "/Raw/GameData.db";
    // The picture attached to posts, in the streaming-assets folder.
    public const string ShareImageFileName = "/ShareImage.png";
    // The services level of the game bundle.
    public const string ServicesLevelPath = "Assets/Scenes/Services.vorna";

    // Preference keys of the progress record: one per counter slot ("<prefix><slot>"), one per
    // stored flag ("<prefix><flag>"), the letters, the letters' older key and the repair marker.
    public const string PlayedKeyPrefix = "Played";
    public const string WonKeyPrefix = "Won";
    public const string FlagKeyPrefix = "Flag";
    public const string LettersKey = "Letters";
    public const string OldLettersKey = "CodeLetters";
    public const string RepairMarkerKey = "RecordRepaired";
    // The database install's copied flag.
    public const string DatabaseCopiedKey = "DatabaseCopied";

    // The game level (Samples/Game/Scene/): its path in the build settings, and the objects the
    // flow finds by name.
    public const string GameLevelPath = "Assets/Scenes/Game.vorna";
    public const string GlobeObject = "Globe";
    public const string RevealOverlayObject = "RevealOverlay";
    public const string NationDialogObject = "NationEventDialog";
    public const string LevelManagerObject = "LevelManager";
    public const string GameCameraObject = "GameCamera";
    public const string CommandMenuObject = "CommandMenu";
    // The object whose animation opens a list of help pages, and its two clips.
    public const string HelpIntroObject = "HelpIntro";
    public const string HelpIntroClip = "HelpIntroIn";
    public const string HelpOutroClip = "HelpIntroOut";
    // The message dialog's opening clip.
    public const string DialogOpenClip = "DialogOpen";
    // The event ticker's two clips and the fast-speed indicator's.
    public const string TickerInClip = "TickerIn";
    public const string TickerOutClip = "TickerOut";
    public const string FastPulseClip = "FastPulse";
    // A help page's picture: this resources path and the page number ("help/page7").
    public const string HelpPicturePrefix = "help/page";
    // A help page's seen flag: the prefix, the page's index (0-18) and the suffix.
    public const string HelpPageKeyPrefix = "HelpPage";
    public const string HelpPageKeySuffix = "Unseen";
    // The first-run hint's stored flag.
    public const string FirstRunHintKey = "FirstRunHint";

    // The globe's interaction overlays: the tint colours the scale effects fade, the label
    // prefabs' text child, the radial menu's icon sprites (main ring, sub-ring) and the warning
    // of a button whose handler fails, the overlay lines' names and the object the staged reveal
    // panel faces.
    public const string FadeTintProperty = "_TintColor";
    public const string PulseTintProperty = "_GlowColor";
    public const string LabelTextChild = "Text";
    // The message that builds a ring of labels (RadialLabelList.Build).
    public const string BuildRingMessage = "Build";
    // The radial menu's items 0 to 8 (each a circle, its label a sprite of its own), the band
    // behind an item, the shade the menu fades in behind its ring, and the staged reveal's range
    // ring.
    public const string RadialFireSprite = "RadialFire";
    public const string RadialBuildSprite = "RadialBuild";
    public const string RadialInvadeSprite = "RadialInvade";
    public const string RadialInterceptSprite = "RadialIntercept";
    public const string RadialDismantleSprite = "RadialDismantle";
    public const string RadialShortSprite = "RadialShort";
    public const string RadialMediumSprite = "RadialMedium";
    public const string RadialLongSprite = "RadialLong";
    public const string RadialTechSprite = "RadialTech";
    public const string RadialFireLabelSprite = "RadialFireLabel";
    public const string RadialBuildLabelSprite = "RadialBuildLabel";
    public const string RadialInvadeLabelSprite = "RadialInvadeLabel";
    public const string RadialInterceptLabelSprite = "RadialInterceptLabel";
    public const string RadialDismantleLabelSprite = "RadialDismantleLabel";
    public const string RadialShortLabelSprite = "RadialShortLabel";
    public const string RadialMediumLabelSprite = "RadialMediumLabel";
    public const string RadialLongLabelSprite = "RadialLongLabel";
    public const string RadialTechLabelSprite = "RadialTechLabel";
    public const string RadialBackgroundSprite = "RadialBackground";
    public const string RadialShadeSprite = "RadialShade";
    public const string RangeRingSprite = "RangeRing";
    // The aim marker's looks: a target in reach and one out of reach.
    public const string AimInReachSprite = "AimMarkerInReach";
    public const string AimOutOfReachSprite = "AimMarkerOutOfReach";
    public const string RingIconSprite = "RingIcon";
    public const string SubRingIconSprite = "SubRingIcon";
    public const string MenuHandlerWarning = "RadialMenu: no handler ran for ";
    public const string CrosshairHorizontalLine = "CrosshairH";
    public const string CrosshairVerticalLine = "CrosshairV";
    public const string SegmentLine = "OverlaySegment";
    public const string ScreenCircleLine = "OverlayCircle";
    public const string TransformCircleLine = "TransformCircle";
    public const string PointsLineName = "PointsLine";
    public const string RevealTargetObject = "RevealTarget";
    // The level's defence ring, copied for a nation whose own ring prefab is unset.
    public const string DefenceRingSource = "DefenceRingSource";

    // The game level's sprite collection (Samples/Game/Scene/FlowSprites.json) and its sprites.
    public const string FlowSpritesCollection = "FlowSprites";
    public const string MenuButtonSprite = "MenuButton";
    public const string SmallButtonSprite = "SmallButton";
    public const string MenuPanelSprite = "MenuPanel";
    // The settings and confirmation panels: opaque over the buttons behind them.
    public const string DialogPanelSprite = "DialogPanel";
    public const string BannerSprite = "Banner";
    public const string SpeedButtonSprite = "SpeedButton";
    public const string SpeedButtonFastSprite = "SpeedButtonFast";
    public const string SpeedIconSprite = "SpeedIcon";
    public const string SpeedIconFastSprite = "SpeedIconFast";
    public const string MenuIconSprite = "MenuIcon";
    public const string BarLitSprite = "BarLit";
    public const string BarUnlitSprite = "BarUnlit";
    public const string MinusSprite = "Minus";
    public const string PlusSprite = "Plus";
    public const string AllianceButtonSprite = "AllianceButton";
    public const string AllianceButtonSelectedSprite = "AllianceButtonSelected";
    public const string GoalOpenSprite = "GoalOpen";
    public const string GoalReachedSprite = "GoalReached";
    public const string MedalSprite = "Medal";
    public const string MedalFrameSprite = "MedalFrame";
    // The medals panel's entries: a medal's played and won levels, an alliance unlocked, a milestone.
    public const string MedalPlayedSprite = "MedalPlayed";
    public const string MedalWonSprite = "MedalWon";
    public const string MedalUnlockSprite = "MedalUnlock";
    public const string MedalMilestoneSprite = "MedalMilestone";
    public const string BriefingBarSprite = "BriefingBar";
    public const string ClockFaceSprite = "ClockFace";
    public const string ClockHandSprite = "ClockHand";
    public const string TitleBackdropSprite = "TitleBackdrop";
    public const string TitleMarkerSprite = "TitleMarker";
    public const string TitleBannerSprite = "TitleBanner";
    // The ticker's icons and badges by the kinds of events they mark.
    public const string TickerStrikeIcon = "TickerStrike";
    public const string TickerNewsIcon = "TickerNews";
    public const string BadgeAttackSprite = "BadgeAttack";
    public const string BadgeNoticeSprite = "BadgeNotice";
    public const string BadgeWeaponSprite = "BadgeWeapon";
    public const string BadgeScienceSprite = "BadgeScience";
    // An alliance's picture: the prefix and the alliance's enumeration name ("FlagAlliance3").
    public const string AlliancePicturePrefix = "Flag";
    public const string AlliancePicture1 = "FlagAlliance1";
    public const string AlliancePicture2 = "FlagAlliance2";
    public const string AlliancePicture3 = "FlagAlliance3";
    public const string AlliancePicture4 = "FlagAlliance4";
    public const string AlliancePicture5 = "FlagAlliance5";
    public const string AlliancePicture6 = "FlagAlliance6";
    public const string AlliancePicture7 = "FlagAlliance7";
    public const string AlliancePicture8 = "FlagAlliance8";
    public const string AlliancePicture9 = "FlagAlliance9";
    public const string AlliancePicture10 = "FlagAlliance10";
    public const string AlliancePicture11 = "FlagAlliance11";

    // The service settings (outside the repository, never logged) of the analytics key and the
    // microblog's consumer key and secret.
    public const string AnalyticsKeySetting = "VORNA_GAME_ANALYTICS_KEY";
    public const string MicroblogKeySetting = "VORNA_GAME_MICROBLOG_KEY";
    public const string MicroblogSecretSetting = "VORNA_GAME_MICROBLOG_SECRET";

    // The scripted scenes' ten effect sounds (resources), in the effect sound pool's clip order.
    public static readonly string[] EffectSounds = {
        "Sounds/EffectHit",  "Sounds/EffectLaser",  "Sounds/EffectChime",   "Sounds/EffectFold",
        "Sounds/EffectCue5", "Sounds/EffectCue6",   "Sounds/EffectFinale7", "Sounds/EffectFinale8",
        "Sounds/EffectCue9", "Sounds/EffectUnfold",
    };

    // The decorative components' ambient loop (a resource) and the ring's two rotating objects.
    public const string AmbientLoopSound = "Sounds/AmbientLoop";
    public const string RingInnerRotatorObject = "RingInner";
    public const string RingOuterRotatorObject = "RingOuter";

    // The levels the timed level switches go on to, and the lines they log when they start.
    public const string TimerLevelA = "StrikeIntro";
    public const string TimerLevelB = "StrikeCredits";
    public const string TimerLevelC = "Splash";
    public const string TimerLogA = "Level timer: on to the strike in 2 s";
    public const string TimerLogB = "Level timer: on to the credits in 2 s";
    public const string TimerLogC = "Level timer: back to the splash in 2 s";

    // The shader globals the light manager pushes and the game's own shaders read.
    public const string VertexLightRedGlobal = "_VertexLightRed";
    public const string VertexLightGreenGlobal = "_VertexLightGreen";
    public const string VertexLightBlueGlobal = "_VertexLightBlue";
    public const string VertexLightXGlobal = "_VertexLightX";
    public const string VertexLightYGlobal = "_VertexLightY";
    public const string VertexLightZGlobal = "_VertexLightZ";
    public const string VertexLightRangeGlobal = "_VertexLightRange";
    public const string MainLightColorGlobal = "_MainLightColor";
    public const string MainLightPositionGlobal = "_MainLightPosition";
    public const string MainLightDirectionGlobal = "_MainLightDirection";
    public const string ExtraFloatGlobal = "_ExtraFloat";
    public const string ExtraColorGlobal = "_ExtraColor";
    public const string PointLightColorGlobal = "_PointLightColor";
    public const string PointLightPositionGlobal = "_PointLightPosition";
    public const string PointLightRangeGlobal = "_PointLightRange";
    public const string AmbientAGlobal = "_AmbientA";
    public const string AmbientBGlobal = "_AmbientB";
    // The nations on the globe: tags, the children found by name and the fixed texts.
    public const string GlobeTag = "Globe";
    public const string NationTag = "Nation";
    public const string RocketTag = "Rocket";
    public const string WeaponTag = "HeavyWeapon";
    public const string SiteMarkerTag = "SiteMarker";
    // A nation N's children "N" + suffix: its land, its marker overlay and its border overlay.
    public const string NationLandSuffix = "_Land";
    public const string NationMarkerSuffix = "_Marker";
    public const string NationBorderSuffix = "_Border";
    public const string NationLauncherObject = "Launcher";
    // The object holding a nation's shape mesh is N + suffix; its panel is the child so named,
    // renamed prefix + N.
    public const string NationShapeSuffix = "_Shape";
    public const string NationPanelObject = "Panel";
    public const string NationPanelPrefix = "Panel_";
    // A flying object's selectable target marker.
    public const string TargetMarkerObject = "TargetMarker";
    // A site's marker: prefix + site name.
    public const string SiteMarkerPrefix = "Marker_";
    public const string NationEventText = "nation";
    public const string ResearchDoneText = "research";
    public const string NoInterceptTargetText = "Nation: no flying object to intercept";
    // The actions a nation's panel shows an icon for (the same texts at the nation and the panel).
    public const string BuildAction = "build";
    public const string ResearchAction = "research";
    public const string InvasionAction = "invasion";
    public const string LaunchAction = "launch";
    // The overlay texture's property on the reveal overlay's material.
    public const string OverlayTextureProperty = "_OverlayTex";

    // The nation panel's sprites: slot looks per class (S, M, L) plain, build- or
    // dismantle-marked, each also upgraded ("Up"); the empty slot; action icons and badges.
    public const string SlotShort = "SlotShort";
    public const string SlotShortUp = "SlotShortUp";
    public const string SlotShortBuild = "SlotShortBuild";
    public const string SlotShortBuildUp = "SlotShortBuildUp";
    public const string SlotShortDismantle = "SlotShortDismantle";
    public const string SlotShortDismantleUp = "SlotShortDismantleUp";
    public const string SlotMedium = "SlotMedium";
    public const string SlotMediumUp = "SlotMediumUp";
    public const string SlotMediumBuild = "SlotMediumBuild";
    public const string SlotMediumBuildUp = "SlotMediumBuildUp";
    public const string SlotMediumDismantle = "SlotMediumDismantle";
    public const string SlotMediumDismantleUp = "SlotMediumDismantleUp";
    public const string SlotLong = "SlotLong";
    public const string SlotLongUp = "SlotLongUp";
    public const string SlotLongBuild = "SlotLongBuild";
    public const string SlotLongBuildUp = "SlotLongBuildUp";
    public const string SlotLongDismantle = "SlotLongDismantle";
    public const string SlotLongDismantleUp = "SlotLongDismantleUp";
    public const string SlotEmpty = "SlotEmpty";
    public const string ActionBuildIcon = "ActionBuild";
    public const string ActionResearchIcon = "ActionResearch";
    public const string ActionInvasionIcon = "ActionInvasion";
    public const string ActionLaunchIcon = "ActionLaunch";
    public const string BadgeResearch = "BadgeResearch";
    public const string BadgeAction = "BadgeAction";
    // A site's marker looks.
    public const string SiteSprite = "Site";
    public const string SiteHitSprite = "SiteHit";
    // The generated globe's sprite collection (Samples/Game/GlobeWar/GlobeSprites.json): the
    // looks above, the panel's progress bar, and the objects of a nation's panel.
    public const string GlobeSpritesCollection = "GlobeSprites";
    public const string PanelBarSprite = "PanelBar";
    public const string PanelStateIconObject = "StateIcon";
    public const string PanelStateBadgeObject = "StateBadge";
    public const string PanelProgressBarObject = "ProgressBar";
    public const string PanelEntryObjectPrefix = "Slot";

    // The nation dialog: the side panels' hide clips, the aim marker's clips and the salvo
    // button's object.
    public const string PanelHideClip1 = "PanelHideLeft";
    public const string PanelHideClip2 = "PanelHideRight";
    public const string PanelHideClip3 = "PanelHideBottom";
    public const string AimInReachClip = "AimInReach";
    public const string AimOutOfReachClip = "AimOutOfReach";
    public const string SalvoButtonObject = "SalvoButton";

    // The strike's services, found by tag: the globe's centre, the nation picker's object (which
    // also holds the crater painter) and the site registry.
    public const string GlobeCentreTag = "GlobeCentre";
    public const string NationPickerTag = "NationPicker";
    public const string SiteRegistryTag = "SiteRegistry";
    // The level manager and the bomber's strike find the registry by name, the missiles' strikes
    // by tag; the bomber finds the centre and the picker's object by name too.
    public const string SiteRegistryObject = "SiteRegistry";
    public const string GlobeCentreObject = "GlobeCentre";
    public const string NationPickerObject = "NationPicker";

    // The globe's super-weapon launch pad (at the globe centre, where bombers are made), the
    // pivot it hangs under a home marker, the holder of a launched missile, and the bomber's
    // cloak material property.
    public const string LaunchPadObject = "SuperWeaponLaunchPad";
    public const string LaunchPivotObject = "LaunchPivot";
    // An alliance's home marker on the land globe: the alliance's name and this.
    public const string AllianceHomeSuffix = "Home";
    public const string LaunchHolderObject = "LaunchHolder";
    public const string CloakProperty = "_Cloak";

    // The level manager's finds.
    public const string SpawnRootObject = "Spawned";
    public const string CraterPainterObject = "CraterPainter";
    public const string GlowColourProperty = "_Color";

    // The command buttons' parts and sprites.
    public const string CommandIconChild = "Icon";
    public const string CommandOverlayChild = "Overlay";
    public const string CommandLabelChild = "Label";
    public const string SalvoPipPrefix = "Pip";
    public const string SalvoPipSprite = "SalvoPip";
    public const string SuperWeaponIconSprite = "SuperWeapon";
    public const string WeaponSpriteSeparator = "_";
    public const string SuperWeaponButtonObject = "SuperWeaponButton";

    // The tech panel's sprite name parts and looks.
    public const string TechIconPrefix = "Tech_";
    public const string WeaponIconPrefix = "Weapon_";
    public const string ResearchedSuffix = "_done";
    public const string PlainSuffix = "_plain";
    public const string TechFrameOpenSprite = "TechFrame";
    public const string TechFrameDoneSprite = "TechFrameDone";
    public const string BranchMarkerNextSprite = "BranchNext";
    public const string BranchMarkerCompleteSprite = "BranchComplete";
    public const string WeaponMarkerBuildableSprite = "WeaponBuildable";
    public const string WeaponMarkerBusySprite = "WeaponBusy";
    public const string ConnectorOpenSprite = "Connector";
    public const string ConnectorDoneSprite = "ConnectorDone";
    public const string ConnectorWeaponSprite = "ConnectorWeapon";

    // The developers' dump buttons and their files in the documents folder (the controller's
    // file is the prefix followed by the controller's object name).
    public const string ControllerDumpLabel = "Dump controller";
    public const string ControllerDumpPrefix = "ControllerDump-";
    public const string NationDumpLabel = "Dump nations";
    public const string NationDumpFile = "NationDump.txt";
    // The tech panel's icons (TechIconPrefix + branch letter + level, WeaponIconPrefix + weapon,
    // each bare, ResearchedSuffix or PlainSuffix) and the super-weapon button's built and armed
    // looks (weapon type + WeaponSpriteSeparator + state), as the level's sheet paints them.
    public const string TechIconA1 = "Tech_a1";
    public const string TechIconA1Done = "Tech_a1_done";
    public const string TechIconA1Plain = "Tech_a1_plain";
    public const string TechIconA2 = "Tech_a2";
    public const string TechIconA2Done = "Tech_a2_done";
    public const string TechIconA2Plain = "Tech_a2_plain";
    public const string TechIconA3 = "Tech_a3";
    public const string TechIconA3Done = "Tech_a3_done";
    public const string TechIconA3Plain = "Tech_a3_plain";
    public const string TechIconA4 = "Tech_a4";
    public const string TechIconA4Done = "Tech_a4_done";
    public const string TechIconA4Plain = "Tech_a4_plain";
    public const string TechIconA5 = "Tech_a5";
    public const string TechIconA5Done = "Tech_a5_done";
    public const string TechIconA5Plain = "Tech_a5_plain";
    public const string TechIconL1 = "Tech_l1";
    public const string TechIconL1Done = "Tech_l1_done";
    public const string TechIconL1Plain = "Tech_l1_plain";
    public const string TechIconL2 = "Tech_l2";
    public const string TechIconL2Done = "Tech_l2_done";
    public const string TechIconL2Plain = "Tech_l2_plain";
    public const string TechIconL3 = "Tech_l3";
    public const string TechIconL3Done = "Tech_l3_done";
    public const string TechIconL3Plain = "Tech_l3_plain";
    public const string TechIconL4 = "Tech_l4";
    public const string TechIconL4Done = "Tech_l4_done";
    public const string TechIconL4Plain = "Tech_l4_plain";
    public const string TechIconL5 = "Tech_l5";
    public const string TechIconL5Done = "Tech_l5_done";
    public const string TechIconL5Plain = "Tech_l5_plain";
    public const string TechIconI1 = "Tech_i1";
    public const string TechIconI1Done = "Tech_i1_done";
    public const string TechIconI1Plain = "Tech_i1_plain";
    public const string TechIconI2 = "Tech_i2";
    public const string TechIconI2Done = "Tech_i2_done";
    public const string TechIconI2Plain = "Tech_i2_plain";
    public const string TechIconI3 = "Tech_i3";
    public const string TechIconI3Done = "Tech_i3_done";
    public const string TechIconI3Plain = "Tech_i3_plain";
    public const string TechIconI4 = "Tech_i4";
    public const string TechIconI4Done = "Tech_i4_done";
    public const string TechIconI4Plain = "Tech_i4_plain";
    public const string TechIconI5 = "Tech_i5";
    public const string TechIconI5Done = "Tech_i5_done";
    public const string TechIconI5Plain = "Tech_i5_plain";
    public const string TechIconD1 = "Tech_d1";
    public const string TechIconD1Done = "Tech_d1_done";
    public const string TechIconD1Plain = "Tech_d1_plain";
    public const string TechIconD2 = "Tech_d2";
    public const string TechIconD2Done = "Tech_d2_done";
    public const string TechIconD2Plain = "Tech_d2_plain";
    public const string TechIconD3 = "Tech_d3";
    public const string TechIconD3Done = "Tech_d3_done";
    public const string TechIconD3Plain = "Tech_d3_plain";
    public const string TechIconD4 = "Tech_d4";
    public const string TechIconD4Done = "Tech_d4_done";
    public const string TechIconD4Plain = "Tech_d4_plain";
    public const string TechIconD5 = "Tech_d5";
    public const string TechIconD5Done = "Tech_d5_done";
    public const string TechIconD5Plain = "Tech_d5_plain";
    public const string WeaponIcon1 = "Weapon_1";
    public const string WeaponIcon1Done = "Weapon_1_done";
    public const string WeaponIcon1Plain = "Weapon_1_plain";
    public const string WeaponIcon2 = "Weapon_2";
    public const string WeaponIcon2Done = "Weapon_2_done";
    public const string WeaponIcon2Plain = "Weapon_2_plain";
    public const string MissileReadySprite = "Missile_Ready";
    public const string MissileActiveSprite = "Missile_Active";
    public const string BomberReadySprite = "Bomber_Ready";
    public const string BomberActiveSprite = "Bomber_Active";

    // The tech panel's weapon frames and buy marker, the command buttons' parts, the results'
    // bars, victory decorations and strike markers.
    public const string WeaponFrameSprite = "WeaponFrame";
    public const string BuyButtonSprite = "BuyButton";
    public const string BuyArrowSprite = "BuyArrow";
    public const string CommandButtonSprite = "CommandButton";
    public const string CommandOverlaySprite = "CommandOverlay";
    public const string SalvoIconSprite = "SalvoIcon";
    public const string HighlightIconSprite = "HighlightIcon";
    public const string CooldownFillSprite = "CooldownFill";
    public const string CooldownBackSprite = "CooldownBack";
    public const string ResultBarSprite = "ResultBar";
    public const string VictoryStarSprite = "VictoryStar";
    public const string VictoryRibbonSprite = "VictoryRibbon";
    public const string LetterTileSprite = "LetterTile";
    public const string StrikeMarkerSprite = "StrikeMarker";
    // The war-end effect's screen overlay and the war-start effect's pieces.
    public const string WarOverlaySprite = "WarOverlay";
    public const string WarStartPieceSprite = "WarStartPiece";
    // The scripted strike scene: the central object's surface, scroll and glow (the beam's end
    // also hides the surface and the scroll, with the third end object), the beam's flash and
    // line objects, the launch column's glows, light and clip, the missile's trail child, the
    // finale's overlay and the level it goes on to.
    public const string CentralSurfaceObject = "CoreSurface";
    public const string CentralScrollObject = "CoreScroll";
    public const string CentralGlowObject = "CoreGlow";
    public const string BeamFlashObject = "BeamFlash";
    public const string BeamEndObject = "BeamDebris";
    public const string BeamLineObject = "BeamLine";
    public const string LaunchGlowAObject = "LaunchGlowA";
    public const string LaunchGlowBObject = "LaunchGlowB";
    public const string LaunchColumnObject = "LaunchLight";
    public const string LaunchClip = "Launch";
    public const string LaserHostObject = "LaserHost";
    public const string LaserTrailObject = "LaserTrail";
    public const string MissileTrailChild = "Trail";
    public const string FinaleOverlayObject = "FinaleOverlay";
    public const string FinaleNextLevel = "StrikeOutro";

    // The scene directors: the host of the voices and the music, the music clips, the game
    // scene's effect objects and prefixes, the camera's opening clip; the splash scene's logo,
    // rotating objects and next level. The flash is also the splash scene's fade object.
    public const string SceneHostObject = "SceneHost";
    public const string SceneMusic = "Sounds/SceneMusic";
    public const string SplashMusic = "Sounds/SplashMusic";
    public const string FlashObject = "Flash";
    public const string FirstLogoObject = "LogoMain";
    public const string SecondLogoObject = "LogoTicker";
    public const string PopupObject = "Popup";
    public const string BannerObject = "Banner";
    public const string FinaleCameraObject = "FinaleCamera";
    public const string FinaleObject = "Finale";
    public const string StageObject = "Stage";
    public const string GlyphSpritePrefix = "FpsGlyph";
    public const string LaserLauncherPrefix = "LaserLauncher";
    public const string MissilePointPrefix = "MissilePoint";
    public const string CameraIntroClip = "CameraIntro";
    public const string SplashLogoObject = "SplashLogo";
    public const string SplashRotatorAObject = "SplashRotatorA";
    public const string SplashRotatorBObject = "SplashRotatorB";
    public const string SplashNextLevel = "Strike";
}
